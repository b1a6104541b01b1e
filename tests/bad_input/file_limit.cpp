// file_limit BYTES COMMAND [ARGS...]: runs COMMAND with files limited to BYTES,
// the way a full disk stops a write part-way; a write past the limit fails
// with EFBIG instead of killing the program.
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "Usage: file_limit BYTES COMMAND [ARGS...]\n");
        return 2;
    }
    char* end = nullptr;
    const unsigned long long bytes = std::strtoull(argv[1], &end, 10);
    if (end == argv[1] || *end != '\0') {
        std::fprintf(stderr, "file_limit: not a size: %s\n", argv[1]);
        return 2;
    }
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        std::perror("file_limit: setrlimit");
        return 2;
    }
    execvp(argv[2], argv + 2);
    std::fprintf(stderr, "file_limit: cannot run %s: %s\n", argv[2], std::strerror(errno));
    return 127;
}
