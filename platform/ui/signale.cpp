/*
 * Routes SIGTERM, SIGHUP and SIGINT to the event loop through a pipe. The handler writes the
 * signal number as one byte into the pipe. A socket notifier on the read end then calls `beenden`
 * on the loop. When the notifier is destroyed, the default actions come back.
 */
#include "platform/ui/signale.h"

#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int SIGNALE[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe through which the handler, which may do nothing but write, tells the event loop.
int g_rohr[2] = {-1, -1};

extern "C" void signalErhalten(int signal) {
    // errno is restored because write may change it under the code that the signal interrupted.
    const int fehler = errno;
    const unsigned char nummer = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t n = ::write(g_rohr[1], &nummer, 1);
    errno = fehler;
}

void setzeHandler(void (*handler)(int)) {
    struct sigaction a {};
    a.sa_handler = handler;
    sigemptyset(&a.sa_mask);
    a.sa_flags = SA_RESTART;
    for (const int s : SIGNALE) ::sigaction(s, &a, nullptr);
}

}  // namespace

void beiBeendenSignal(QObject* kontext, std::function<void(int)> beenden) {
    // The pipe is made only once, and later calls reuse it. Non-blocking means a full pipe makes
    // the handler's write fail instead of hang. If pipe2 fails, the default actions stay.
    if (g_rohr[0] < 0 && ::pipe2(g_rohr, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* melder = new QSocketNotifier(g_rohr[0], QSocketNotifier::Read, kontext);
    QObject::connect(melder, &QSocketNotifier::activated, melder, [beenden = std::move(beenden)] {
        unsigned char nummer = 0;
        if (::read(g_rohr[0], &nummer, 1) == 1) beenden(nummer);
    });
    QObject::connect(melder, &QObject::destroyed, [] { setzeHandler(SIG_DFL); });
    setzeHandler(signalErhalten);
}

void endeDurchSignal(int signal) {
    setzeHandler(SIG_DFL);
    ::raise(signal);
    // This is reached only if raise did not end the process, for example with SIGTERM 15 the exit
    // code is 143.
    std::_Exit(128 + signal);
}
