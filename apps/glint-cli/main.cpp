#include <cstdio>

int main(int argc, char** argv) {
    std::fprintf(stderr, "usage: glint-cli COMMAND ...\n");
    return 2;
}
