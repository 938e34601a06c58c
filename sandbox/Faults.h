#pragma once

#include "json/JsonValue.h"
#include "net/Http.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvaris::sandbox {

/// Something that goes wrong with a call.
struct Fault {
    enum class Kind {
        /// Answered with `code` and `message`, `seconds` later, and not carried out.
        Refuse,
        /// Carried out and answered `seconds` later.
        Delay,
        /// Carried out at once and answered `seconds` later, as by a server whose answer is slow to come back.
        Late,
        /// Neither carried out nor answered. An HTTP request fails; a hub call waits until the client's deadline.
        Drop,
        /// Breaks the connection instead of carrying the call out.
        Cut,
        /// Carries the call out, and breaks the connection instead of answering.
        CutAfter,
        /// Not carried out; the hub says goodbye with `message` and without leave to reconnect. An HTTP request
        /// fails as for `Drop`.
        Close,
        /// Neither carried out nor answered, while the connection stays well: the request waits for ever.
        Hold,
        /// Not carried out; answered with `message` as the result (an HTTP request's body), well-formed but nonsense.
        Nonsense,
        /// Not carried out; a hub call's answer begins and grows by a byte every 2 s without ever ending. An HTTP
        /// request waits for ever.
        Trickle,
        /// Not carried out; a hub call is answered with one message of `size` bytes, its separator aside: a string
        /// where the result belongs, so that one within the limit is read and then refused as nonsense.
        Huge,
    };

    Kind kind = Kind::Refuse;
    double seconds = 0;
    int code = 400;
    std::string message = "Refused on purpose.";
    std::size_t size = 0;
};

/// Which of the matching calls, counted from the moment that a fault is added, it hits.
struct When {
    static constexpr int always = -1;

    int nth = 1;
    int times = 1;
};

struct ReceivedCall {
    /// A hub method, or the path of an HTTP request.
    std::string method;
    /// The array of a hub call's arguments, or the body of an HTTP request.
    JsonValue arguments;
    /// An HTTP request's address and headers, which carry its tokens.
    std::string url;
    HttpHeaders headers;
};

/// Lets a test spoil calls and see which ones came. `method` is a hub method ("Hero_EquipItem"), an HTTP path
/// ("/Client/LoginWithCustomID", "/gameHub/negotiate"), or `anyCall`.
class Faults {
public:
    static constexpr const char* anyCall = "";

    void Add(std::string method, Fault fault, When when = {});
    void Refuse(std::string method, When when = {}) { Add(std::move(method), {Fault::Kind::Refuse}, when); }
    void Delay(std::string method, double seconds, When when = {}) {
        Add(std::move(method), {Fault::Kind::Delay, seconds}, when);
    }
    void Late(std::string method, double seconds, When when = {}) {
        Add(std::move(method), {Fault::Kind::Late, seconds}, when);
    }
    void Drop(std::string method, When when = {}) { Add(std::move(method), {Fault::Kind::Drop}, when); }
    void Cut(std::string method, When when = {}) { Add(std::move(method), {Fault::Kind::Cut}, when); }
    void CutAfter(std::string method, When when = {}) { Add(std::move(method), {Fault::Kind::CutAfter}, when); }
    void Close(std::string method, When when = {}) { Add(std::move(method), {Fault::Kind::Close}, when); }
    /// Removes the faults that have yet to happen.
    void Clear() { rules.clear(); }

    /// How many calls a fault has hit, which tells a test that fails the 1st, 2nd, ... call when it has run out of
    /// calls.
    int Hits() const { return hits; }

    /// Off by default, as a server that runs for days must not keep every call.
    void StartRecording() { isRecording = true; }
    std::vector<ReceivedCall> Received(std::string_view method = anyCall) const;
    int Count(std::string_view method) const { return static_cast<int>(Received(method).size()); }
    void ForgetReceived() { std::vector<ReceivedCall>().swap(received); }

    /// For the server: notes a call, and says what goes wrong with it.
    std::optional<Fault> Intercept(std::string_view method, JsonView arguments, const HttpRequest* request = nullptr);

private:
    struct Rule {
        std::string method;
        Fault fault;
        When when;
    };

    std::vector<Rule> rules;
    int hits = 0;
    bool isRecording = false;
    std::vector<ReceivedCall> received;
};

} // namespace tolvaris::sandbox
