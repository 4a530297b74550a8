#include "state/shop_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/log.h"
#include "platform/store/prefs_store.h"

namespace kerbside {
namespace {

// What a price or level in the store is read as; every value the game would not write is logged.
TEST(ShopValues, OnlyPricesAndLevelsTheGameWritesAreTakenAsStored) {
    struct Case {
        std::optional<PrefValue> stored;
        int32_t price;                // read with the item's own price 150
        int32_t freePrice;            // read with the item's own price 0
        std::optional<int32_t> level;
        bool logged;
    };
    const Case cases[] = {
        {std::nullopt, 0, 0, std::nullopt, false},
        {PrefValue(int32_t(300)), 300, 300, 5, true},  // a level above 5
        {PrefValue(int32_t(3)), 3, 3, 3, false},
        {PrefValue(int32_t(0)), 150, 0, 1, true},
        {PrefValue(int32_t(-1000000)), 150, 0, 1, true},
        {PrefValue(2.5f), 150, 0, std::nullopt, true},
        {PrefValue(std::string("free")), 150, 0, std::nullopt, true},
    };
    for (const Case& c : cases) {
        PrefsStore prefs;
        if (c.stored) {
            if (const auto* i = std::get_if<int32_t>(&*c.stored)) prefs.SetInt("Key", *i);
            if (const auto* f = std::get_if<float>(&*c.stored)) prefs.SetFloat("Key", *f);
            if (const auto* t = std::get_if<std::string>(&*c.stored)) prefs.SetText("Key", *t);
        }
        SCOPED_TRACE(c.stored ? prefs.GetText("Key", std::to_string(prefs.GetInt("Key"))) : "missing");
        Log log;
        EXPECT_EQ(StoredPrice(prefs, "Key", 150, log), c.price);
        EXPECT_EQ(StoredPrice(prefs, "Key", 0, log), c.freePrice);
        const bool priceLogged = !log.Lines().empty();
        log.Clear();
        EXPECT_EQ(StoredLevel(prefs, "Key", log), c.level);
        EXPECT_EQ(priceLogged || !log.Lines().empty(), c.logged);
    }
}

}  // namespace
}  // namespace kerbside
