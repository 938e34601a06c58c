/*
 * Cuts frames at the separator and keeps an unfinished tail for the next frame.
 */
#include "net/HubFraming.h"

namespace tolvaris {

void HubFraming::Feed(std::string_view frame, const std::function<void(std::string_view)>& onMessage) {
    while (!frame.empty()) {
        const std::size_t end = frame.find(hubSeparator);
        const std::string_view piece = frame.substr(0, end);
        // Checked before appending, so `unfinished` never outgrows the limit.
        if (unfinished.size() + piece.size() > limit)
            throw MessageTooLong("A hub message", unfinished.size() + piece.size(), limit,
                                 end != std::string_view::npos);
        if (end == std::string_view::npos) {
            unfinished += piece;
            return;
        }
        frame.remove_prefix(end + 1);
        // A message whole within its frame is passed on uncopied; the view lasts only for the
        // call.
        if (unfinished.empty())
            onMessage(piece);
        else
            onMessage(std::exchange(unfinished, {}).append(piece));
    }
}

} // namespace tolvaris
