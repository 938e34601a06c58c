#pragma once

#include "engine/platform/Math.h"
#include "game/world/hud/LaidOutPlate.h"
#include "game/world/hud/ScreenCells.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tolvaris {

class WorldObjectInterfaceView;

/// The head of one whose plate is laid out, and whether its plate is laid out before the one being laid out now:
/// only then does a name over that head read as its own. One whose plate shows nothing is always counted.
struct PlateHead {
    const WorldObjectInterfaceView* owner;
    mutable Rect rect;
    bool ranksAbove;
    /// Whether its own name shows, once its plate is laid out.
    bool named = false;
    /// All of it, from its feet up, and how far in front of the camera its plate's point lies.
    Rect body{};
    float depth = 0;
    /// Whether its plate draws a name, which may show under the focused one where it rises over that head.
    bool hasName = false;
    /// Whether its owner told what bears his head, and it has not yet been measured as drawn in this update; once it
    /// is, `drawn` holds it, face, hair and hat, and `rect` reaches over all of it. Asked for only where a question
    /// comes near it: a crowd's heads are mostly far from every name.
    mutable bool unmeasured = false;
    mutable std::optional<Rect> drawn;
};

/// The heads of those whose plates one update lays out, sorted into the screen's cells, so that a plate looks only at
/// those near it: in a crowd, most stand far off. A name over a head reads as that one's, and so the rules that keep a
/// name from reading as another's ask here: it does not lie on the head of one who stands with its owner and whose
/// plate comes first, nor right over the head of one in front of its owner whose own name does not show, and the
/// focused one rises over the heads in front of its owner.
class NamePlateHeads {
public:
    /// What heads are measured by in this update.
    struct Measures {
        /// The top share of a body that is its head.
        float headShare;
        /// How much nearer or farther than a plate's own another may stand, in metres, to be seen with it.
        float groupDepth;
        /// How much nearer the camera than a plate's owner another must stand to be seen in front of him, in metres.
        float frontDepth;
        /// Kept free around each plate, in pixels.
        float gapPixels;
        /// How far a head as drawn may reach past the share of its body's height that guesses it, on every side, as a
        /// share of that height: nearer than that to a question, it is measured.
        float drawnReach = 0.45f;
    };
    /// Where the head of the one who bears it is drawn now; none where it is not.
    using MeasureHead = std::function<std::optional<Rect>(const PlateHead&)>;

    /// Forgets the heads of the last update; about `expected` come, their heads as drawn found by `measure`.
    void Begin(const Measures& value, std::size_t expected, MeasureHead measure = {});
    /// Adds the head of `owner`, whose body stands at `body` and whose plate's point lies `depth` in front of the
    /// camera, as one whose plate ranks above all; with `bearsHead`, his head as drawn is measured where it counts.
    /// Tells where it lies among the heads.
    std::size_t Add(const WorldObjectInterfaceView* owner, const Rect& body, float depth, bool bearsHead = false);
    /// Sorts the heads into cells, their bodies being `bodies` one for one, each cell holding all that a head may be
    /// drawn over; with `everyHead`, every question looks at every head, and each head is measured as drawn at once.
    void Build(const std::vector<Rect>& bodies, bool everyHead);
    /// The head, reaching over all of it as drawn where that may meet `near`, measured then if it is not yet.
    const Rect& HeadNear(const PlateHead& head, const Rect& near) const;
    /// The head reaching over all of it as drawn, measured now if it is not yet.
    const Rect& HeadAsDrawn(const PlateHead& head) const;
    PlateHead& operator[](std::size_t index) { return heads[index]; }
    const PlateHead& operator[](std::size_t index) const { return heads[index]; }
    const std::vector<PlateHead>& All() const { return heads; }
    const Measures& Measured() const { return measures; }

    /// The first head near `area` that `test` holds true for, by the heads' order, with the ids found kept in `found`;
    /// none where it holds for none.
    template <class Test>
    std::optional<ScreenCells::Id> FirstNear(const Rect& area, ScreenCells::Found& found, Test&& test) const {
        cells.Query(area, found);
        return ScreenCells::FirstOf(found, [&](ScreenCells::Id id) { return test(heads[id]); });
    }

    /// How far the focused `plate`, standing at `rise` above its point, must stand to clear each head that it would
    /// lie on of those in front of its owner or beside him, and of those who stand with him behind and have a name of
    /// their own; `restsOn` learns on whose head it comes to rest, and `overOneBehind` whether it rose over one behind.
    float RiseOverThoseInFront(const LaidOutPlate& plate, const PlateStand& stand, float rise,
                               const WorldObjectInterfaceView*& restsOn, bool* overOneBehind = nullptr) const;
    /// Where the focused `plate`, which would rise over the heads of those behind its owner, stands aside of them
    /// instead, tied to its owner by a straight stem from under its text down to `foot`, the point over its owner, or
    /// as little below it on him as keeps the stem's end from between two heads: a stem straight down between heads,
    /// or one that crosses a head, reads as tied to that one. Its text lies on no one else's head, stands no lower than
    /// at `least` over its point, nor higher than `most`, and passes `isClear`. Tells how far it stands over its point,
    /// how far aside, and how far below the point the stem ends, the shortest stem first; none where no such place is
    /// found. Where it stood aside at `kept` in the last update and that place is still clear, it stays there unless
    /// another's stem is shorter by more than `keptShare` of its own: between two about as good, as either side of a
    /// head, the idle of the heads about it would have it hop from one to the other while no one moves.
    struct AsidePlace {
        /// In quarters of the name's width to the right of the point, to the left below 0.
        std::int8_t across = 0;
        /// Where the stem ends, in tenths of its owner's height below the point.
        std::int8_t down = 0;
        bool operator==(const AsidePlace&) const = default;
    };
    static constexpr float keptShare = 0.1f;
    struct Aside {
        float rise;
        float slide;
        float drop;
        AsidePlace place;
    };
    /// The followed hero, whose head a stem neither crosses nor runs beside another's: his `figure`, round which his
    /// head is drawn as far as any other's reaches past its guess, and what `measure`s that head, asked only where a
    /// place or a stem comes that near. With `behind` he stands behind its owner, whose own head, drawn over his, the
    /// stem may run over.
    struct FollowedHead {
        std::optional<Rect> figure;
        std::function<std::optional<Rect>()> measure;
        bool behind;
    };
    std::optional<Aside> AsideOnAStem(const LaidOutPlate& plate, const PlateStand& stand, float least, float most,
                                      const std::function<bool(const Rect&)>& isClear, const FollowedHead& hero = {},
                                      const std::optional<AsidePlace>& kept = std::nullopt) const;
    /// Whether a plate that wants `wanted` lies on the head of one who stands with its owner and whose plate ranks
    /// above it.
    bool OnOneStandingWith(const LaidOutPlate& plate, const Rect& wanted) const;
    /// Whether a plate shown at `shown` floats right over the head of one whose own name does not show, such as the
    /// followed `hero`, and who stands in front of its owner, hiding him: there it would read as that one's name.
    bool InPlaceOfAnothersName(const LaidOutPlate& plate, const Rect& shown, const std::optional<Rect>& hero) const;
    /// Whether a plate shown at `shown` has its middle over `head`, or right above it within its own height.
    bool InNamePlaceOf(const Rect& shown, const Rect& head) const;
    /// The same over the followed `hero`'s head.
    bool InTheHerosNamePlace(const Rect& shown, const std::optional<Rect>& hero) const;

private:
    Measures measures{};
    MeasureHead measure;
    std::vector<PlateHead> heads;
    /// Whether every question looks at every head, as the layout's twin that it is compared with does.
    bool everywhere = false;
    ScreenCells cells;
    /// The heads found near a plate, one list for each question that may be asked while another's answer is in use.
    mutable ScreenCells::Found nearOnRise, nearOnClear, nearOnName, nearOnStem;
};

} // namespace tolvaris
