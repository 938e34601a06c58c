#pragma once

// The ranges that a peer's values must keep before the game uses them. A value outside is an ArgumentError that names
// it, so that a damaged or hostile reply fails its call instead of reaching the screen.

namespace tolvaris {

struct HeroPublicProfile;
struct InventoryItem;
struct Progression;
struct SkillProgression;
struct Vector3f;
struct WalletCurrencyState;

void CheckReceived(const WalletCurrencyState& currency);
void CheckReceived(const InventoryItem& item);
void CheckReceived(const Progression& progression);
void CheckReceived(const SkillProgression& skill);
void CheckReceived(const Vector3f& position);
void CheckReceived(const HeroPublicProfile& profile);

} // namespace tolvaris
