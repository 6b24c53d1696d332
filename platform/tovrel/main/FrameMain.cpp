// The start of every client program: the command line and the event loop belong to the frame. The
// program's build says which edition of the frame it runs in.
#include "tovrel/CTovrelApp.h"
#include "tovrel/FrameProgram.h"

#ifndef ORVANTA_FRAME_VERSION
#define ORVANTA_FRAME_VERSION TOVREL_FRAME_VERSION
#endif

int main(int argc, char** argv) {
    return orvanta::frame::RunFrameProgram(argc, argv, ORVANTA_FRAME_VERSION);
}
