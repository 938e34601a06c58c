// Whatever bytes the server sends, through the hub's framing and the wire records into the domain.
// The samples in `replies/` are the seed corpus: a line break counts as the end of a message.

#include "ReplyTypes.h"
#include "net/HubReader.h"
#include "protocol/HubCalls.h"

#include <algorithm>
#include <cstdlib>

namespace tolvaris {
namespace {

/// Whatever can be read can be written, and what is written reads back the same.
template <class Dto>
void CheckRewrite(const Dto& dto) {
    try {
        const std::string written = Json::Serialize(dto, JsonDialect::Hub);
        const std::string again = Json::Serialize(Json::Deserialize<Dto>(written), JsonDialect::Hub);
        // The one exception is "-0", which reads as the integer 0.
        if (written != again && written.find(":-0") == std::string::npos)
            std::abort();
    } catch (const JsonError&) {
        std::abort();
    }
}

template <class Dto>
std::shared_ptr<void> Decode(JsonView json) {
    const auto response = Json::Read<Response<Dto>>(json);
    CheckRewrite(response);
    ThroughDomain(*response.result);
    if constexpr (std::is_same_v<Dto, HeroMovementOffsetDto>)
        ToDomain(response.result->segments, DateTime::UnixEpoch());
    return nullptr;
}

std::shared_ptr<const HubDecoders> MakeDecoders() {
    const auto decoders = std::make_shared<HubDecoders>();
    ForEachReplyType([&]<class Dto>(std::uint64_t id) { decoders->AddCall(id, &Decode<Dto>); });
    decoders->AddPush(100, std::string(HubPushes::Chat_ChatMessageUpdated.method),
                      [](JsonView json) { return std::make_shared<ChatMessageDto>(Json::Read<ChatMessageDto>(json)); });
    return decoders;
}

} // namespace
} // namespace tolvaris

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tolvaris;
    static const auto decoders = MakeDecoders();

    std::string bytes(data, data + size);
    std::ranges::replace(bytes, '\n', hubSeparator);

    HubReader reader(decoders);
    reader.Read(std::string("{}") + hubSeparator);
    reader.Read(std::string_view(bytes).substr(0, size / 2));
    reader.Read(std::string_view(bytes).substr(size / 2));
    return 0;
}
