#include "values/links/LevelToExpLink.h"

#include "engine/reflect/Reflect.h"

#include <cmath>

const engine::TypeInfo& LevelToExpLink::typeInfo =
    engine::Reflect<LevelToExpLink>("LevelToExpLink")
        .Base<engine::Asset>()
        .Field("level", &LevelToExpLink::level)
        .Field("experience", &LevelToExpLink::experience)
        .Field("moveReminderToNextLvl", &LevelToExpLink::moveReminderToNextLvl)
        .Hook("OnLevelUp", &LevelToExpLink::OnLevelUp);

void LevelToExpLink::OnEnable() {
    if (!experience) return;
    experience->OnChange.AddListener(this, &LevelToExpLink::OnExpValueChange);
    listened_ = experience;
}

void LevelToExpLink::OnDisable() {
    if (listened_) listened_->OnChange.RemoveListener(this, &LevelToExpLink::OnExpValueChange);
    listened_ = nullptr;
}

int LevelToExpLink::GetRequiredExp() const {
    const float current = level ? level->GetValue() : 0.0f;
    return static_cast<int>(std::trunc(current)) + 1;
}

void LevelToExpLink::OnExpValueChange(bool hidden) {
    if (!level || !experience) return;
    const int required = GetRequiredExp();
    if (experience->GetValue() < static_cast<float>(required)) return;
    // The deduction notifies this link again before the level rises, so a large gain turns into
    // as many level-ups as whole requirements of the moment fit in it.
    if (moveReminderToNextLvl) {
        experience->Deduct(static_cast<float>(required), true, hidden);
    } else {
        experience->Set(0.0f, hidden);
    }
    level->Add(1.0f, false);
    OnLevelUp.Invoke();
}
