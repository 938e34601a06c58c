/*
 * Matches incoming calls against fault rules in the order they were added, and keeps a list of
 * calls while recording. Interception uses up the rules' counters, so it must happen once per
 * call.
 */
#include "sandbox/Faults.h"

namespace tolvaris::sandbox {

void Faults::Add(std::string method, Fault fault, When when) {
    rules.push_back({std::move(method), std::move(fault), when});
}

std::vector<ReceivedCall> Faults::Received(std::string_view method) const {
    std::vector<ReceivedCall> matching;
    for (const ReceivedCall& call : received)
        if (method.empty() || call.method == method)
            matching.push_back(call);
    return matching;
}

std::optional<Fault> Faults::Intercept(std::string_view method, JsonView arguments, const HttpRequest* request) {
    if (isRecording)
        received.push_back({std::string(method), JsonValue(arguments), request ? request->url : std::string(),
                            request ? request->headers : HttpHeaders()});

    std::optional<Fault> fault;
    for (Rule& rule : rules) {
        if (!rule.method.empty() && rule.method != method)
            continue;
        // With nth 3 and times 2, calls 1 and 2 count down, 3 and 4 are hit, and 5 passes. Later
        // rules still count down after a fault is chosen, but lose none of their hits.
        if (rule.when.nth > 1) {
            --rule.when.nth;
        } else if (!fault && rule.when.times != 0) {
            fault = rule.fault;
            ++hits;
            if (rule.when.times != When::always)
                --rule.when.times;
        }
    }
    return fault;
}

} // namespace tolvaris::sandbox
