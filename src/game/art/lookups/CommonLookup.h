#pragma once

#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace tolvaris {

/// The icons of the currencies. The game's is "data/CommonLookup".
class CommonLookup {
public:
    struct Entry {
        std::string key;
        Sprite sprite;
        /// A model to draw the icon from, where the engine can draw; `sprite` stands in elsewhere.
        Template<> model;
        BOOST_DESCRIBE_CLASS(Entry, (), (key, sprite, model), (), ())
    };

    /// By the key of a currency's blueprint.
    const Sprite& GetCurrencyIcon(std::string_view key) const {
        for (const Entry& entry : iconLookup)
            if (entry.key == key)
                return entry.sprite;
        return defaultCurrencySprite;
    }

    /// The model of the first entry with the key, or none.
    AnyTemplate GetCurrencyModel(std::string_view key) const {
        for (const Entry& entry : iconLookup)
            if (entry.key == key)
                return entry.model;
        return {};
    }

private:
    std::vector<Entry> iconLookup;
    Sprite defaultCurrencySprite;

    BOOST_DESCRIBE_CLASS(CommonLookup, (), (), (), (iconLookup, defaultCurrencySprite))
};

} // namespace tolvaris
