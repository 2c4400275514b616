// A full disk, simulated: files cannot grow beyond a size while it lives.
#pragma once

#include <csignal>
#include <sys/resource.h>

// Every write past `bytes` fails (EFBIG), as on a full disk, without the signal that would end the
// process. The limit and the signal's handling are as before once it goes, also when the test
// leaves its scope early (a failed ASSERT), so that nothing of it reaches the next test.
class VolleFestplatte {
public:
    explicit VolleFestplatte(rlim_t bytes) {
        k_signal = std::signal(SIGXFSZ, SIG_IGN);
        k_gelesen = ::getrlimit(RLIMIT_FSIZE, &k_vorher) == 0;
        rlimit grenze = k_vorher;
        grenze.rlim_cur = bytes;
        k_gesetzt = k_gelesen && ::setrlimit(RLIMIT_FSIZE, &grenze) == 0;
    }
    ~VolleFestplatte() {
        if (k_gelesen) ::setrlimit(RLIMIT_FSIZE, &k_vorher);
        std::signal(SIGXFSZ, k_signal);
    }
    VolleFestplatte(const VolleFestplatte&) = delete;
    VolleFestplatte& operator=(const VolleFestplatte&) = delete;

    // Whether the limit is in force.
    bool gesetzt() const { return k_gesetzt; }

private:
    rlimit k_vorher{};
    void (*k_signal)(int) = SIG_DFL;
    bool k_gelesen = false, k_gesetzt = false;
};
