#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("varnesk-rescue %s\n", VARNESK_VERSION);
            return 0;
        }
    }
    std::printf("varnesk-rescue: the game window is not built yet.\n");
    return 0;
}
