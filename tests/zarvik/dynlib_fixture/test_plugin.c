/* A minimal shared object for the dynamic-library tests. */
__attribute__((visibility("default"))) int zarvik_fixture_answer(void) { return 42; }
