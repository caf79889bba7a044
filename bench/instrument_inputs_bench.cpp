// Sentences per second through an input channel and the receive path, as the program takes
// them: a sender, the channel's reader thread, its receive buffer, a drain on another thread
// (the frame's place) and every line through CSentenceReceiver.
//
// - UDP on 127.0.0.1, one sentence per datagram: paced at a fixed rate (lines lost are
//   counted; the aim is 50,000 a second with none lost) and as fast as the drain takes them.
// - A pseudo-terminal pair (socat) read through QSerialPort at 115200 baud: the line rate
//   bounds it, so the figure is the share of the line's sentence rate that arrives.
//
// cpu_per_1k: cores used by the receiving side (reader and drain threads) per 1,000
// sentences a second.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QUdpSocket>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "bench/QtBenchmarkMain.h"
#include "foundation/DataFolders.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/ComArray.h"
#include "instruments/InputMessages.h"
#include "instruments/SentenceReceiver.h"
#include "instruments/qt/QtSerialSystem.h"
#include "instruments/qt/UdpReader.h"

// Both channels are measured against one consumer. The benchmark's own thread writes log sentences
// into a UDP socket or a pseudo-terminal, the channel announces arrivals through Post(), and the
// drain thread empties the receive buffer and counts the lines. That atomic count steers the rest:
// it throttles an unpaced sender, ends the wait for late lines and gives the losses. The drain has
// to outlive the channel that posts to it, so each loop declares it first and destroys it last.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Read from disk once, on the first call, and shared afterwards. Senders index it modulo its size,
// so the log must yield at least one sentence.
const std::vector<std::string>& LogLines()
{
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> log;
        std::ifstream in(std::string(QUORL_SHARED_DATA) + "/nmea/quectel-l76k-nmea.log", std::ios::binary);
        std::string line;
        // getline drops the line feed, so the ending is put back on the sentences kept; lines not
        // starting with '$' are left out.
        while (std::getline(in, line))
            if (!line.empty() && line[0] == '$') log.push_back(line + "\r\n");
        return log;
    }();
    return lines;
}

// User plus system time of all threads in the process, the sender's included, which is why UdpRun
// subtracts what Send returns.
double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Counts the calling thread only, so a difference means something only when both readings come
// from the same thread.
double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The frame's place: woken by each UM_RECEIVE_DATA, it drains the buffer on its own thread and
// hands every line to the receive path.
class Drain : public platform::MessagePort {
public:
    Drain()
    {
        m_thread = std::thread([this] { Run(); });
    }
    // The flag is set under the lock so that the thread cannot miss it between testing its
    // condition and going to sleep. The join comes before any member is destroyed, as Run() uses
    // them all.
    ~Drain()
    {
        {
            std::lock_guard guard(m_lock);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    // Announcements that come before the thread wakes merge into one, the latest buffer and port
    // replacing the earlier. No line is left behind by that, since a pass reads until the buffer
    // has no more lines.
    bool Post(platform::RegisteredMessage message) override
    {
        if (message.number != UM_RECEIVE_DATA) return true;
        {
            std::lock_guard guard(m_lock);
            m_buffer = std::any_cast<ReceiveBufferPtr>(message.payload);
            m_port = static_cast<std::uint16_t>(message.wParam);
            m_pending = true;
        }
        m_wake.notify_one();
        return true;
    }
    long long Lines() const { return m_lines; }

private:
    // Stop is tested before pending, so an announcement still waiting at destruction is not
    // drained; a pass already under way is finished first.
    void Run()
    {
        std::string line;
        for (;;) {
            ReceiveBufferPtr buffer;
            std::uint16_t port;
            {
                std::unique_lock lock(m_lock);
                m_wake.wait(lock, [&] { return m_pending || m_stop; });
                if (m_stop) return;
                // Cleared before the buffer is read: an announcement made during the pass sets it
                // again and causes another pass.
                m_pending = false;
                // Taken into locals so that the lock is free while lines are parsed and Post()
                // does not hold up the reader thread.
                buffer = m_buffer;
                port = m_port;
            }
            buffer->HandOverArrived();
            while (buffer->ReadLine(line)) {
                m_receiver.Receive(line, port);
                // Counted after Receive() returns, so the count covers only sentences that went
                // through the whole receive path.
                ++m_lines;
            }
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_pending = false;
    bool m_stop = false;
    ReceiveBufferPtr m_buffer;
    std::uint16_t m_port = 0;
    CSentenceReceiver m_receiver;
    std::atomic<long long> m_lines{0};
    std::thread m_thread;
};

// Sends `count` sentences, at `rate` a second when rate > 0; otherwise as fast as the drain
// keeps within `window` lines (fewer than the 64 KiB receive buffer holds). Returns the sender thread's CPU seconds.
double Send(std::uint16_t port, long long count, double rate, const Drain& drain, long long window = 500)
{
    QUdpSocket sender;
    const auto& lines = LogLines();
    const double cpuStart = ThreadCpuSeconds();
    const auto start = Clock::now();
    // Lines drained before this call are subtracted, so the window compares only this call's
    // sentences.
    const long long base = drain.Lines();
    for (long long i = 0; i < count; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i) % lines.size()];
        if (rate > 0) {
            // Each due time is worked out from the start, not from the last wake-up, so a late
            // wake-up is caught up rather than added to the next. At 50,000 a second, sentence 50
            // is due after 1,000,000 ns, or 1 ms.
            std::this_thread::sleep_until(start + std::chrono::nanoseconds(static_cast<long long>(1e9 * static_cast<double>(i) / rate)));
        } else {
            while (i - (drain.Lines() - base) > window) std::this_thread::yield();
        }
        sender.writeDatagram(line.data(), static_cast<qint64>(line.size()), QHostAddress::LocalHost, port);
    }
    return ThreadCpuSeconds() - cpuStart;
}

void UdpRun(benchmark::State& state, double rate)
{
    const long long count = rate > 0 ? static_cast<long long>(rate) : 200000;  // one second paced
    double wall = 0, cpu = 0;
    long long lines = 0, lost = 0, socketLost = 0, ringLost = 0;
    for (auto _ : state) {
        // A new drain and reader for each iteration start the counts at zero.
        Drain drain;
        CUdpReader reader;
        reader.m_settings.bindAddress = "127.0.0.1";
        // Port 0 lets the system choose a free port; BoundPort() then tells the sender where to
        // aim.
        if (!reader.Start(&drain, 0)) {
            state.SkipWithError("cannot bind a UDP port on 127.0.0.1");
            return;
        }
        const double cpuStart = ProcessCpuSeconds();
        const auto start = Clock::now();
        const double senderCpu = Send(reader.BoundPort(), count, rate, drain);
        // Wait for the stragglers: until the count is reached or nothing moves for 200 ms.
        long long seen = -1;
        // Starting from -1, the first pass always counts as movement and restarts the clock. When
        // lines are lost, the 200 ms of silence is part of the measured time.
        auto still = Clock::now();
        while (drain.Lines() < count) {
            if (drain.Lines() != seen) {
                seen = drain.Lines();
                still = Clock::now();
            } else if (Clock::now() - still > std::chrono::milliseconds(200)) {
                break;
            }
            std::this_thread::yield();
        }
        const auto end = Clock::now();
        cpu += ProcessCpuSeconds() - cpuStart - senderCpu;
        wall += std::chrono::duration<double>(end - start).count();
        lines += drain.Lines();
        lost += count - drain.Lines();
        // The share of the loss that occurred before the reader counted a datagram; ringLost is in
        // bytes, so the two cannot be added.
        socketLost += count - static_cast<long long>(reader.Datagrams());
        ringLost += static_cast<long long>(reader.Buffer()->LostBytes());
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        reader.Close();
    }
    const double perSecond = static_cast<double>(lines) / wall;
    state.counters["lines_per_s"] = perSecond;
    state.counters["lost"] = static_cast<double>(lost);
    state.counters["lost_in_socket"] = static_cast<double>(socketLost);
    state.counters["ring_lost_bytes"] = static_cast<double>(ringLost);
    // cpu / wall is the number of cores in use. With 0.5 s of CPU in 1 s at 50,000 lines a second,
    // this gives 0.5 / 50 = 0.01.
    state.counters["cpu_per_1k"] = (cpu / wall) / (perSecond / 1000.0);
    state.SetItemsProcessed(lines);
}

void BM_UdpPaced50k(benchmark::State& state)
{
    UdpRun(state, 50000);
}
BENCHMARK(BM_UdpPaced50k)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_UdpAsFastAsDrained(benchmark::State& state)
{
    UdpRun(state, 0);
}
BENCHMARK(BM_UdpAsFastAsDrained)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// socat's pty pair, ended by its own process id.
struct Socat {
    // 0 means that socat did not start.
    pid_t pid = 0;
    Socat(const std::string& a, const std::string& b)
    {
        const std::string left = "pty,raw,echo=0,link=" + a, right = "pty,raw,echo=0,link=" + b;
        // The pointers refer to left and right, which must live until the spawn returns.
        char* argv[] = {const_cast<char*>("socat"), const_cast<char*>(left.c_str()), const_cast<char*>(right.c_str()), nullptr};
        if (posix_spawnp(&pid, "socat", nullptr, nullptr, argv, environ) != 0) pid = 0;
        // The links appear some time after the spawn, and neither end can be opened before that.
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (pid && !(std::filesystem::exists(a) && std::filesystem::exists(b)) && Clock::now() < deadline) usleep(2000);
    }
    ~Socat()
    {
        // kill() with 0 would signal this process's whole group, the benchmark included.
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            // Waiting for the child reaps it, so no zombie is left behind.
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
    }
};

void BM_PtyAt115200(benchmark::State& state)
{
    constexpr int kBaud = 115200;
    constexpr double kSeconds = 2.0;
    const auto folder = std::filesystem::temp_directory_path() / ("quorl-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    setenv("QUORL_DRIVE_C", folder.c_str(), 1);
    const std::string program = (folder / "program").string(), instrument = (folder / "instrument").string();
    double wall = 0, cpu = 0, lineRate = 0;
    long long lines = 0, sent = 0;
    for (auto _ : state) {
        Socat cable(program, instrument);
        if (!cable.pid) {
            // Leaves the loop rather than the function, so the temporary folder is still removed
            // below.
            state.SkipWithError("socat is not installed");
            break;
        }
        {
            // The inner scope closes the file, and so flushes it, before OpenPorts() runs.
            std::ofstream file(GetMySettingsFolder("COM_Ports") + "COM01.INI", std::ios::binary);
            file << "Port Number = 1\r\nStatus = 1\r\nBaud Rate = " << kBaud
                 << "\r\nParity = 0\r\nData Bits = 8\r\nStop Bits = 1\r\n485 Half Duplex = 0\r\nTerm Char = 10\r\n"
                    "Check Sum = 1\r\nTimeoutInterval = 15\r\nMapping = 0\r\nDevice = "
                 << program << "\r\n";
        }
        Drain drain;
        CQtSerialSystem system;
        CComArray ports;
        ports.OpenPorts(&drain, &system, true);
        ports.StartReaders();
        // The far end of the pair, playing the instrument; O_NOCTTY keeps it from becoming the
        // controlling terminal.
        const int fd = ::open(instrument.c_str(), O_RDWR | O_NOCTTY);
        const auto& log = LogLines();
        const double cpuStart = ProcessCpuSeconds();
        const auto start = Clock::now();
        double bytes = 0;
        long long count = 0;
        // A byte takes 10 bits on the line: start, 8 data and stop. Two seconds at 115200 baud are
        // therefore 23,040 bytes.
        while (bytes * 10.0 / kBaud < kSeconds) {
            const std::string& line = log[static_cast<std::size_t>(count) % log.size()];
            if (::write(fd, line.data(), line.size()) < 0) break;
            bytes += static_cast<double>(line.size());
            ++count;
            // Sleeps until the line would have carried all bytes so far: after 80 bytes, 80 * 10 *
            // 1e6 / 115200 = 6,944 microseconds from the start.
            std::this_thread::sleep_until(start + std::chrono::microseconds(static_cast<long long>(bytes * 10.0 * 1e6 / kBaud)));
        }
        const auto deadline = Clock::now() + std::chrono::seconds(2);
        while (drain.Lines() < count && Clock::now() < deadline) std::this_thread::yield();
        const auto end = Clock::now();
        ::close(fd);
        cpu += ProcessCpuSeconds() - cpuStart;  // the paced writer sleeps nearly all the time
        wall += std::chrono::duration<double>(end - start).count();
        lines += drain.Lines();
        sent += count;
        // Sentences a second at full line rate for the mix sent: with 80-byte sentences, 11,520 /
        // 80 = 144.
        lineRate += static_cast<double>(count) / (bytes * 10.0 / kBaud);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        ports.RemoveAll();
    }
    std::filesystem::remove_all(folder);
    // Nothing was measured if socat did not start, and the divisions below need a time above zero.
    if (wall <= 0) return;
    const double perSecond = static_cast<double>(lines) / wall;
    state.counters["lines_per_s"] = perSecond;
    // lineRate is a sum over the iterations, hence the division to get their mean.
    state.counters["line_rate_share"] = perSecond / (lineRate / static_cast<double>(state.iterations()));
    state.counters["lost"] = static_cast<double>(sent - lines);
    state.counters["cpu_per_1k"] = (cpu / wall) / (perSecond / 1000.0);
    state.SetItemsProcessed(lines);
}
BENCHMARK(BM_PtyAt115200)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithQt(argc, argv);
}
