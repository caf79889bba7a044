#pragma once
// Helpers of the input tests that use real ports: a pair of connected pseudo-terminals made
// by socat, standing in for a serial cable, and waiting with the event loop running.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <spawn.h>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include "instruments/qt/QtSerialSystem.h"

extern char** environ;

namespace input_test {

// The real serial system seeing only the devices a test's port files name (its pty pairs).
// The machine's own ports stay out of the tests: opening one could disturb what is wired to
// it, and while another test process held its lock the port array waited for it in vain.
class PtyOnlySerialSystem : public CQtSerialSystem {
public:
    std::vector<std::string> PresentDevices() override { return {}; }
};

// Runs the event loop until the condition holds, at most `timeoutMs`.
inline bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents();
    }
    return true;
}

// `socat pty,raw,echo=0,link=<a> pty,raw,echo=0,link=<b>`: bytes written to one end come out
// of the other. Killing it is pulling the cable: both ends go away.
class SocatPair {
public:
    SocatPair(std::string a, std::string b) : m_a(std::move(a)), m_b(std::move(b)) { Start(); }
    ~SocatPair() { Stop(); }
    SocatPair(const SocatPair&) = delete;
    SocatPair& operator=(const SocatPair&) = delete;

    bool Start()
    {
        Stop();
        const std::string left = "pty,raw,echo=0,link=" + m_a;
        const std::string right = "pty,raw,echo=0,link=" + m_b;
        char* argv[] = {const_cast<char*>("socat"), const_cast<char*>(left.c_str()), const_cast<char*>(right.c_str()),
                        nullptr};
        if (posix_spawnp(&m_pid, "socat", nullptr, nullptr, argv, environ) != 0) {
            m_pid = 0;
            return false;
        }
        // Ready when both links exist.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!(std::filesystem::exists(m_a) && std::filesystem::exists(m_b))) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            usleep(2000);
        }
        return true;
    }
    void Stop()
    {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = 0;
    }
    bool Running() const { return m_pid > 0; }

private:
    std::string m_a, m_b;
    pid_t m_pid = 0;
};

// A listening TCP socket on 127.0.0.1 at a free port, for a server that runs on its own thread
// (not on the event loop of the thread under test).
class LoopbackListener {
public:
    LoopbackListener()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listen, 1);
        socklen_t size = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    ~LoopbackListener() { ::close(m_listen); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // The first client's connection, waited for at most `ms`; -1 without one.
    int Accept(int ms = 10000)
    {
        pollfd waiting{m_listen, POLLIN, 0};
        if (::poll(&waiting, 1, ms) != 1) return -1;
        return ::accept(m_listen, nullptr, nullptr);
    }

    std::uint16_t port = 0;

private:
    int m_listen = -1;
};

}  // namespace input_test
