// A function of the lower layer; with CALLS_UPWARD it calls into the layer above.
int Upper();
int Lower() {
#ifdef CALLS_UPWARD
    return Upper();
#else
    return 1;
#endif
}
