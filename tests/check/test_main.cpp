// The checker reads the locale's encoding from the C library; these tests expect UTF-8, which
// the C library has built in as C.UTF-8. A test that needs another locale sets it and puts this
// one back.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

int main(int argc, char** argv) {
    if (!std::setlocale(LC_ALL, "C.UTF-8")) {
        std::fprintf(stderr, "the locale C.UTF-8 is not available\n");
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
