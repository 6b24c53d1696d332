B PathIndex:0 PathCount:19
S BeginPoint:-260,150 EndPoint:255,150 KeyOne:-88,210 KeyTwo:83,210 Time:7352
S BeginPoint:255,150 EndPoint:769,150 KeyOne:426,90 KeyTwo:598,90 Time:7352
S BeginPoint:769,150 EndPoint:1284,150 KeyOne:941,210 KeyTwo:1112,210 Time:7352
End
B PathIndex:1 PathCount:19
S BeginPoint:-260,260 EndPoint:255,260 KeyOne:-88,180 KeyTwo:83,180 Time:7352
S BeginPoint:255,260 EndPoint:769,260 KeyOne:426,340 KeyTwo:598,340 Time:7352
S BeginPoint:769,260 EndPoint:1284,260 KeyOne:941,180 KeyTwo:1112,180 Time:7352
End
B PathIndex:2 PathCount:19
S BeginPoint:-260,384 EndPoint:255,384 KeyOne:-88,474 KeyTwo:83,474 Time:7352
S BeginPoint:255,384 EndPoint:769,384 KeyOne:426,294 KeyTwo:598,294 Time:7352
S BeginPoint:769,384 EndPoint:1284,384 KeyOne:941,474 KeyTwo:1112,474 Time:7352
End
B PathIndex:3 PathCount:19
S BeginPoint:-260,500 EndPoint:255,500 KeyOne:-88,430 KeyTwo:83,430 Time:7352
S BeginPoint:255,500 EndPoint:769,500 KeyOne:426,570 KeyTwo:598,570 Time:7352
S BeginPoint:769,500 EndPoint:1284,500 KeyOne:941,430 KeyTwo:1112,430 Time:7352
End
B PathIndex:4 PathCount:19
S BeginPoint:-260,620 EndPoint:255,620 KeyOne:-88,670 KeyTwo:83,670 Time:7352
S BeginPoint:255,620 EndPoint:769,620 KeyOne:426,570 KeyTwo:598,570 Time:7352
S BeginPoint:769,620 EndPoint:1284,620 KeyOne:941,670 KeyTwo:1112,670 Time:7352
End
B PathIndex:5 PathCount:19
S BeginPoint:-260,120 EndPoint:255,297 KeyOne:-88,200 KeyTwo:83,377 Time:7773
S BeginPoint:255,297 EndPoint:769,473 KeyOne:426,217 KeyTwo:598,393 Time:7773
S BeginPoint:769,473 EndPoint:1284,650 KeyOne:941,553 KeyTwo:1112,730 Time:7773
End
B PathIndex:6 PathCount:19
S BeginPoint:-260,650 EndPoint:255,473 KeyOne:-88,570 KeyTwo:83,393 Time:7773
S BeginPoint:255,473 EndPoint:769,297 KeyOne:426,553 KeyTwo:598,377 Time:7773
S BeginPoint:769,297 EndPoint:1284,120 KeyOne:941,217 KeyTwo:1112,40 Time:7773
End
B PathIndex:7 PathCount:19
S BeginPoint:-260,300 EndPoint:126,340 KeyOne:-131,420 KeyTwo:-3,460 Time:5543
S BeginPoint:126,340 EndPoint:512,380 KeyOne:255,220 KeyTwo:383,260 Time:5543
S BeginPoint:512,380 EndPoint:898,420 KeyOne:641,500 KeyTwo:769,540 Time:5543
S BeginPoint:898,420 EndPoint:1284,460 KeyOne:1027,300 KeyTwo:1155,340 Time:5543
End
B PathIndex:8 PathCount:19
S BeginPoint:-260,-195 EndPoint:1284,963 KeyOne:255,191 KeyTwo:769,577 Time:27571
End
B PathIndex:9 PathCount:19
S BeginPoint:-260,963 EndPoint:1284,-195 KeyOne:255,577 KeyTwo:769,191 Time:27571
End
B PathIndex:10 PathCount:19
S BeginPoint:-260,100 EndPoint:1284,520 KeyOne:255,360 KeyTwo:769,500 Time:22858
End
B PathIndex:11 PathCount:19
S BeginPoint:-260,680 EndPoint:1284,250 KeyOne:255,417 KeyTwo:769,273 Time:22896
End
B PathIndex:12 PathCount:19
S BeginPoint:260,-260 EndPoint:320,1028 KeyOne:400,169 KeyTwo:420,599 Time:18419
End
B PathIndex:13 PathCount:19
S BeginPoint:512,-260 EndPoint:572,1028 KeyOne:382,169 KeyTwo:402,599 Time:18419
End
B PathIndex:14 PathCount:19
S BeginPoint:780,-260 EndPoint:840,1028 KeyOne:900,169 KeyTwo:920,599 Time:18419
End
B PathIndex:15 PathCount:19
S BeginPoint:-260,420 EndPoint:512,420 KeyOne:40,420 KeyTwo:312,420 Time:11028
S BeginPoint:512,420 EndPoint:512,180 KeyOne:672,420 KeyTwo:672,180 Time:3428
S BeginPoint:512,180 EndPoint:512,420 KeyOne:352,180 KeyTwo:352,420 Time:3428
S BeginPoint:512,420 EndPoint:1284,420 KeyOne:712,420 KeyTwo:984,420 Time:11028
End
B PathIndex:16 PathCount:19
S BeginPoint:-260,330 EndPoint:512,330 KeyOne:40,330 KeyTwo:312,330 Time:11028
S BeginPoint:512,330 EndPoint:512,150 KeyOne:632,330 KeyTwo:632,150 Time:2571
S BeginPoint:512,150 EndPoint:512,330 KeyOne:392,150 KeyTwo:392,330 Time:2571
S BeginPoint:512,330 EndPoint:1284,330 KeyOne:712,330 KeyTwo:984,330 Time:11028
End
B PathIndex:17 PathCount:19
S BeginPoint:200,-260 EndPoint:512,384 KeyOne:200,200 KeyTwo:262,284 Time:10222
S BeginPoint:512,384 EndPoint:820,1028 KeyOne:762,484 KeyTwo:820,568 Time:10198
End
B PathIndex:18 PathCount:19
S BeginPoint:840,-260 EndPoint:512,384 KeyOne:840,200 KeyTwo:262,284 Time:10324
S BeginPoint:512,384 EndPoint:180,1028 KeyOne:762,484 KeyTwo:180,568 Time:10350
End
