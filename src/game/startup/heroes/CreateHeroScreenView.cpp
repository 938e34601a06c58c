/*
 * Shows the hero creation form and passes its input on as the events that the presenter subscribes
 * to. It decides nothing itself: the selected class, the create button's state and the refusal
 * text are all set from outside after loading. Only the random name is made here.
 */
#include "game/startup/heroes/CreateHeroScreenView.h"

#include "core/Enum.h"
#include "core/Random.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "game/startup/heroes/ShowOnly.h"
#include "game/ui/widgets/SimpleButton.h"

namespace tolvaris {
namespace {

// The 25 beginnings and 24 endings give 600 pairs. The shortest, such as As and k, make three
// letters, just enough for the presenter's minimum; a shorter part could yield a name that it does
// not accept.
constexpr std::array preName = {"Lor", "Ben", "Kol", "Tes", "Han",  "Orv",  "As",   "Mel", "Tok",
                                "Doc", "Rek", "Bel", "Lin", "Mort", "Koon", "Pele", "Lof", "Aal",
                                "Bri", "Co",  "Dan", "Elm", "Fat",  "Glo",  "He"};
constexpr std::array lastName = {"men",  "lis", "aben", "ke",  "par",  "ovar", "ick",  "loc",
                                 "tor",  "por", "silv", "k",   "er",   "vas",  "amer", "rick",
                                 "kick", "ulv", "ber",  "ver", "foot", "man",  "las",  "ral"};

} // namespace

void CreateHeroScreenView::OnLoaded() {
    for (std::size_t i = 0; i < classButtons.size(); ++i) {
        // The position in the list is the class, so button 0 stands for the enum's value 0.
        const auto heroClass = static_cast<HeroClass>(i);
        classButtons[i]->SetLabel(EnumName(heroClass));
        subscriptions += classButtons[i]->clicked.Subscribe([this, heroClass] { heroClassClicked.Raise(heroClass); });
    }
    subscriptions += randomNameButton->clicked.Subscribe(this, &CreateHeroScreenView::SetRandomHeroName);
    subscriptions += backButton->clicked.ForwardTo(backClicked);
    subscriptions += createButton->clicked.ForwardTo(createHeroClicked);
    subscriptions += nameField->valueChanged.ForwardTo(nameFieldChanged);
    SetCreateHeroEnabled(false);
    SetRefusal("");
}

void CreateHeroScreenView::SetSelectedHeroClass(HeroClass heroClass) {
    selectedClassLabel->SetText(EnumName(heroClass));
    classLabel->SetText(EnumName(heroClass));
    ShowOnly(selectionMarks, heroClass);
    ShowOnly(figures, heroClass);
    ShowOnly(descriptions, heroClass);
    // Restarting the running shake keeps quick clicks from laying a second one over it.
    if (classLabelShake.IsPlaying())
        classLabelShake.Restart();
    else
        classLabelShake = ShakeScale(classLabel, 0.2f, {.strength = 1, .vibrato = 10, .randomness = 90});
}

void CreateHeroScreenView::SetCreateHeroEnabled(bool enabled) {
    createButton->SetInteractable(enabled);
}

void CreateHeroScreenView::SetRefusal(const std::string& message) {
    // Plain text, because the message can come from the server and must not be read as markup.
    refusalLabel->SetPlainText(message);
    refusalLabel->Object().SetActive(!message.empty());
}

void CreateHeroScreenView::SetRandomHeroName() {
    const std::string first = preName[Random::Index(preName.size())];
    // The presenter hears of the new name only through the field's valueChanged.
    nameField->SetText(first + lastName[Random::Index(lastName.size())]);
}

} // namespace tolvaris
