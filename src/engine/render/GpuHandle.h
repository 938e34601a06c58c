#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace tolvaris {

enum class GpuObject { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer, Program };

/// The graphics objects that nothing needs any more; their device deletes them at the end of the frame.
using GpuGarbage = std::vector<std::pair<GpuObject, unsigned>>;

/// Owns one object of a graphics device, and may outlive that device.
class GpuHandle {
public:
    GpuHandle() = default;
    GpuHandle(const std::shared_ptr<GpuGarbage>& deviceGarbage, GpuObject objectKind, unsigned objectId)
        : garbage(deviceGarbage), kind(objectKind), id(objectId) {}
    GpuHandle(GpuHandle&& other) noexcept { Swap(other); }
    GpuHandle& operator=(GpuHandle other) noexcept {
        Swap(other);
        return *this;
    }
    ~GpuHandle() {
        if (const auto list = garbage.lock())
            list->emplace_back(kind, id);
    }

    /// False when empty, and once the device has gone.
    explicit operator bool() const { return !garbage.expired(); }
    unsigned Id() const { return id; }

private:
    void Swap(GpuHandle& other) noexcept {
        std::swap(garbage, other.garbage);
        std::swap(kind, other.kind);
        std::swap(id, other.id);
    }

    std::weak_ptr<GpuGarbage> garbage;
    GpuObject kind = GpuObject::Texture;
    unsigned id = 0;
};

} // namespace tolvaris
