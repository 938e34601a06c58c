#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <unordered_map>

namespace tolvaris {

/// Tables of numbers that many models read alike, kept once each: the models of a crowd were made from a few
/// templates, and drawing them reads a few tables that stay in the cache instead of one of each model.
class PartTables {
public:
    /// A table that holds these bytes, on whole cache lines, shared with every holder of equal bytes. It is never
    /// written: a holder whose bytes change shares another.
    std::shared_ptr<const std::byte> Share(std::span<const std::byte> bytes);
    /// How many tables are held now.
    std::size_t Count() const;

private:
    struct Kept {
        std::weak_ptr<const std::byte> table;
        std::size_t size = 0;
    };
    /// By a hash of the bytes. Those that nobody holds any more are swept out as more are kept.
    std::unordered_multimap<std::size_t, Kept> kept;
    std::size_t keptAtSweep = 0;
};

} // namespace tolvaris
