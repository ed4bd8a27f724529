// Stand-ins for a desktop module the loader must refuse: one from another build (its
// entry point answers an unknown version) and one with no entry point at all.

#ifndef FAKE_MODULE_NO_ENTRY
extern "C" __attribute__((visibility("default"))) const void* lifepath_desktop_entry() {
    // The loader's layout: the version first, then the factory.
    struct Entry {
        int version;
        void* open;
    };
    static const Entry kEntry{999, nullptr};
    return &kEntry;
}
#else
extern "C" __attribute__((visibility("default"))) int some_other_entry() {
    return 1;
}
#endif
