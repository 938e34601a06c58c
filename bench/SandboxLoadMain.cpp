// A crowd of players (1,000, or the number given) on the sandbox program over loopback: each signs in, makes a hero,
// loads its world and then asks the server one thing a second. Prints how long the answers took, how many pushes each
// player heard a second once all had arrived, how many calls went unanswered while the connection held (time-outs),
// how many connections ended under a call (drops, with the first one's reason), and the server's peak memory. It stops
// by itself.

#include "tests/support/SandboxProcess.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <fmt/format.h>
#include <simdjson.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using Tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

int players = 1000;
constexpr int arrivingAtOnce = 50;
constexpr auto callInterval = std::chrono::seconds{1};
// The last to arrive are still being shown the town, and it them, for a while: the crowd has settled once a second
// brings fewer pushes than this to each player, or after the longest wait.
constexpr double settledPushesPerPlayer = 1;
constexpr auto longestSettling = std::chrono::seconds{60};
constexpr auto measured = std::chrono::seconds{20};
// A call with no answer by then counts as timed out; the game's own deadline is longer.
constexpr auto patience = std::chrono::seconds{10};
constexpr auto mostTime = std::chrono::minutes{3};
constexpr char separator = '\x1E';

struct Figures {
    std::vector<double> latencies;
    std::int64_t pushes = 0;
    /// Counted also before the measuring starts, to see when the crowd has settled.
    std::int64_t pushesHeard = 0;
    int timeouts = 0;
    int drops = 0;
    /// Players that failed otherwise, in signing in or connecting.
    int failures = 0;
    int arrived = 0;
    bool measuring = false;
    bool stopping = false;
};

/// A call that has been counted as a time-out or a drop.
class Unanswered : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string Field(std::string_view json, std::initializer_list<const char*> path) {
    simdjson::dom::parser parser;
    simdjson::dom::element element = parser.parse(json.data(), json.size());
    for (const char* name : path)
        if (element[name].get(element) != simdjson::SUCCESS)
            throw std::runtime_error(fmt::format("No {} in {}", name, json.substr(0, 300)));
    if (element.is_string())
        return std::string(std::string_view(element));
    return simdjson::to_string(element);
}

asio::awaitable<std::string> Post(Tcp::endpoint server, std::string target, std::string body, std::string token = {}) {
    beast::tcp_stream stream(co_await asio::this_coro::executor);
    stream.expires_after(patience);
    co_await stream.async_connect(server, asio::use_awaitable);
    http::request<http::string_body> request{http::verb::post, target, 11};
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::content_type, "application/json");
    if (!token.empty())
        request.set(http::field::authorization, "Bearer " + token);
    request.body() = std::move(body);
    request.prepare_payload();
    co_await http::async_write(stream, request, asio::use_awaitable);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    co_await http::async_read(stream, buffer, response, asio::use_awaitable);
    if (response.result_int() != 200)
        throw std::runtime_error(fmt::format("{} answered {}: {}", target, response.result_int(), response.body()));
    co_return response.body();
}

class Player {
public:
    Player(int number, Tcp::endpoint server, Figures& figures, asio::io_context& io)
        : number(number), server(server), figures(figures), socket(io), answered(io) {}

    asio::awaitable<void> Play() {
        const std::string login =
            co_await Post(server, "/Client/LoginWithCustomID",
                          fmt::format(R"({{"CustomId":"crowd-{}","CreateAccount":true,"TitleId":"LOAD"}})", number));
        const std::string ticket = Field(login, {"data", "SessionTicket"});
        const std::string session = co_await Post(server, "/api/game/user/login-user", "\"" + ticket + "\"");
        const std::string token = Field(session, {"result", "sessionToken"});
        const std::string userId = Field(session, {"result", "userId"});
        const std::string offer = co_await Post(server, "/gameHub/negotiate?negotiateVersion=1", "", token);
        const std::string connection = Field(offer, {"connectionToken"});

        co_await beast::get_lowest_layer(socket).async_connect(server, asio::use_awaitable);
        beast::get_lowest_layer(socket).socket().set_option(Tcp::no_delay(true));
        co_await socket.async_handshake("127.0.0.1", "/gameHub?id=" + connection + "&access_token=" + token,
                                        asio::use_awaitable);
        socket.text(true);
        co_await Send(std::string(R"({"protocol":"json","version":1})") + separator);
        asio::co_spawn(socket.get_executor(), Listen(), asio::detached);

        const std::string hero =
            co_await Call("Hero_CreateHero", fmt::format(R"([{},"Crowd {}",{}])", userId, number, number % 3));
        heroId = Field(hero, {"result", "result", "id"});
        co_await Call("Movement_GetHeroMovement", "[" + heroId + "]");
        ++figures.arrived;

        asio::steady_timer timer(socket.get_executor());
        while (!figures.stopping) {
            timer.expires_after(callInterval);
            co_await timer.async_wait(asio::use_awaitable);
            const auto asked = Clock::now();
            co_await Call("Hero_GetEquippedItemIds", "[" + heroId + "]");
            if (figures.measuring)
                figures.latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
        }
        beast::get_lowest_layer(socket).close();
    }

private:
    asio::awaitable<void> Send(std::string message) {
        outbox.push_back(std::move(message));
        if (outbox.size() > 1)
            co_return;
        while (!outbox.empty()) {
            co_await socket.async_write(asio::buffer(outbox.front()), asio::use_awaitable);
            outbox.erase(outbox.begin());
        }
    }

    /// Gives the completion's text, or throws when none comes in time.
    asio::awaitable<std::string> Call(std::string method, std::string arguments) {
        const std::string id = std::to_string(++lastInvocation);
        answer.reset();
        awaited = id;
        heardSince = 0;
        co_await Send(
            fmt::format(R"({{"type":1,"invocationId":"{}","target":"{}","arguments":{}}})", id, method, arguments) +
            separator);
        // The answer, or the connection's end, cuts the wait short.
        answered.expires_after(patience);
        boost::system::error_code ignored;
        if (!answer && !broken)
            co_await answered.async_wait(asio::redirect_error(asio::use_awaitable, ignored));
        if (!answer && broken) {
            ++figures.drops;
            throw Unanswered(fmt::format("The connection ended during {}: {}", method, endedBecause));
        }
        if (!answer) {
            ++figures.timeouts;
            throw Unanswered(fmt::format("{} went unanswered, while {} other messages came", method, heardSince));
        }
        co_return *answer;
    }

    asio::awaitable<void> Listen() {
        beast::flat_buffer buffer;
        try {
            for (;;) {
                buffer.clear();
                co_await socket.async_read(buffer, asio::use_awaitable);
                const std::string_view frames(static_cast<const char*>(buffer.data().data()), buffer.size());
                for (std::size_t start = 0, end = 0; (end = frames.find(separator, start)) != std::string_view::npos;
                     start = end + 1)
                    Receive(frames.substr(start, end - start));
            }
        } catch (const std::exception& error) {
            if (endedBecause.empty())
                endedBecause = error.what();
            broken = true;
            answered.cancel();
        }
    }

    void Receive(std::string_view message) {
        ++heardSince;
        if (message.starts_with(R"({"type":7)"))
            endedBecause = fmt::format("the server closed it: {}", message);
        if (message.starts_with(R"({"type":1,)") || message.starts_with(R"({"type":1})")) {
            ++figures.pushesHeard;
            if (figures.measuring)
                ++figures.pushes;
        } else if (message.find(R"("invocationId":")" + awaited + "\"") != std::string_view::npos) {
            answer = std::string(message);
            answered.cancel();
        }
    }

    int number;
    Tcp::endpoint server;
    Figures& figures;
    websocket::stream<beast::tcp_stream> socket;
    asio::steady_timer answered;
    std::vector<std::string> outbox;
    std::string heroId;
    std::string awaited;
    std::optional<std::string> answer;
    std::string endedBecause;
    int heardSince = 0;
    int lastInvocation = 0;
    bool broken = false;
};

/// The sandbox's peak resident memory in MB, from its status while it runs.
double PeakMegabytes(int pid) {
    std::ifstream status(fmt::format("/proc/{}/status", pid));
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stod(line.substr(6)) / 1024;
    return 0;
}

} // namespace

/// Lets the crowd in, waits for it to settle, measures and prints the figures, then stops `io`, which runs it.
asio::awaitable<void> Direct(asio::io_context* io, std::vector<std::unique_ptr<Player>>* everyone, Figures* out,
                             int sandboxPid) {
    std::vector<std::unique_ptr<Player>>& crowd = *everyone;
    Figures& figures = *out;
    const auto started = Clock::now();
    asio::steady_timer timer(*io);
    for (int first = 0; first < players; first += arrivingAtOnce) {
        for (int number = first; number < std::min(players, first + arrivingAtOnce); ++number)
            asio::co_spawn(*io, crowd[number]->Play(), [&figures](const std::exception_ptr& error) {
                if (!error || figures.stopping)
                    return;
                // The first failure of each kind says why; the rest are counted.
                try {
                    std::rethrow_exception(error);
                } catch (const Unanswered& failure) {
                    if (figures.timeouts + figures.drops == 1)
                        fmt::print(stderr, "A player failed: {}\n", failure.what());
                } catch (const std::exception& failure) {
                    if (figures.failures++ == 0)
                        fmt::print(stderr, "A player failed: {}\n", failure.what());
                }
            });
        while (figures.arrived + figures.failures + figures.timeouts + figures.drops <
                   std::min(players, first + arrivingAtOnce) &&
               Clock::now() - started < mostTime) {
            timer.expires_after(std::chrono::milliseconds{10});
            co_await timer.async_wait(asio::use_awaitable);
        }
    }
    const auto settlingSince = Clock::now();
    for (std::int64_t heard = -1; Clock::now() - settlingSince < longestSettling;) {
        const std::int64_t before = std::exchange(heard, figures.pushesHeard);
        if (before >= 0 && static_cast<double>(heard - before) < settledPushesPerPlayer * figures.arrived)
            break;
        timer.expires_after(std::chrono::seconds{1});
        co_await timer.async_wait(asio::use_awaitable);
    }
    fmt::print("sandbox.settling_s {:.1f}\n", std::chrono::duration<double>(Clock::now() - settlingSince).count());
    figures.measuring = true;
    const auto measuringSince = Clock::now();
    timer.expires_after(measured);
    co_await timer.async_wait(asio::use_awaitable);
    figures.measuring = false;
    const double seconds = std::chrono::duration<double>(Clock::now() - measuringSince).count();
    figures.stopping = true;

    std::ranges::sort(figures.latencies);
    const double p99 =
        figures.latencies.empty()
            ? 0
            : figures.latencies[std::min(figures.latencies.size() - 1, figures.latencies.size() * 99 / 100)];
    fmt::print("sandbox.players {}\n", figures.arrived);
    if (!figures.latencies.empty())
        fmt::print("sandbox.p50_ms {:.1f}\n", figures.latencies[figures.latencies.size() / 2]);
    fmt::print("sandbox.p99_ms {:.1f}\n", p99);
    fmt::print("sandbox.pushes_per_player_second {:.2f}\n",
               static_cast<double>(figures.pushes) / std::max(1, figures.arrived) / seconds);
    fmt::print("sandbox.timeouts {}\n", figures.timeouts);
    fmt::print("sandbox.drops {}\n", figures.drops);
    fmt::print("sandbox.failures {}\n", figures.failures);
    fmt::print("sandbox.peak_mb {:.0f}\n", PeakMegabytes(sandboxPid));
    io->stop();
}

int main(int argc, char** argv) {
    using namespace tolvaris;
    if (argc > 1)
        players = std::atoi(argv[1]);
    const auto saves = std::filesystem::temp_directory_path() / fmt::format("tolvaris-crowd-{}", getpid());
    std::filesystem::create_directories(saves);
    const SandboxProcess sandbox(TOLVARIS_SANDBOX_PROGRAM, saves.string());
    const Tcp::endpoint server(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(sandbox.Port()));

    Figures figures;
    asio::io_context io;
    std::vector<std::unique_ptr<Player>> crowd;
    for (int number = 0; number < players; ++number)
        crowd.push_back(std::make_unique<Player>(number, server, figures, io));

    // They arrive a few at a time, as a town fills, each group once the last has loaded its world.
    asio::co_spawn(io, Direct(&io, &crowd, &figures, sandbox.Pid()), asio::detached);

    // One thread plays the whole crowd, so that a player's flows never run at once.
    io.run();
    std::filesystem::remove_all(saves);
}
