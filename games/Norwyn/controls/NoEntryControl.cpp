// A module without the control entry: the host must leave it absent.
extern "C" __attribute__((visibility("default"))) int ControlModuleVersion() {
    return 1;
}
