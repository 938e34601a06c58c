#include "engine/render/PartTables.h"

#include "core/PooledArrays.h"

#include <cstring>
#include <functional>
#include <new>
#include <string_view>

namespace tolvaris {
namespace {

constexpr std::size_t cacheLine = 64;

} // namespace

std::shared_ptr<const std::byte> PartTables::Share(std::span<const std::byte> bytes) {
    const std::size_t hash = std::hash<std::string_view>{}({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    const auto [first, last] = kept.equal_range(hash);
    for (auto found = first; found != last; ++found)
        if (found->second.size == bytes.size())
            if (std::shared_ptr<const std::byte> table = found->second.table.lock();
                table && std::memcmp(table.get(), bytes.data(), bytes.size()) == 0)
                return table;

    // Tables of holders that went pile up while looks change, as a flash fades; they go once they are as many again.
    if (kept.size() >= 2 * keptAtSweep + 64) {
        std::erase_if(kept, [](const auto& entry) { return entry.second.table.expired(); });
        keptAtSweep = kept.size();
    }
    // From the pooled arrays, where the tables of a crowd's models lie together.
    const std::size_t size = (bytes.size() + cacheLine - 1) / cacheLine * cacheLine;
    auto* const lines = static_cast<std::byte*>(TakeArray(size, cacheLine));
    std::memcpy(lines, bytes.data(), bytes.size());
    std::shared_ptr<const std::byte> table(
        lines, [size](const std::byte* table) { GiveArray(const_cast<std::byte*>(table), size, cacheLine); });
    kept.emplace(hash, Kept{table, bytes.size()});
    return table;
}

std::size_t PartTables::Count() const {
    std::size_t count = 0;
    for (const auto& [hash, entry] : kept)
        count += !entry.table.expired();
    return count;
}

} // namespace tolvaris
