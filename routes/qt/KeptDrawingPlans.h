#pragma once
// The drawing plans a chart layer keeps between repaints, one or a few for each window (the
// chart windows of a frame, a second monitor's): a repaint of an unchanged chart finds its plan
// and works nothing out again. A window's older plan goes when it gets a new one, and the plan
// used least lately once more windows than a few keep one.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

template <typename Plan>
class KeptDrawingPlans {
public:
    static constexpr std::size_t kMostPlans = 8;

    // A drawing begins: what it finds or keeps counts as used by it.
    void BeginDrawing() { ++drawing_; }

    // The kept plan that `matches` accepts, marked as used; null when there is none.
    template <typename Match>
    Plan* Find(const Match& matches)
    {
        for (Kept& kept : plans_)
            if (matches(*kept.plan)) {
                kept.used = drawing_;
                return kept.plan.get();
            }
        return nullptr;
    }

    // Keeps `plan` in place of the plans that `replaced` accepts (the window's older one).
    template <typename Replaced>
    Plan& Keep(std::unique_ptr<Plan> plan, const Replaced& replaced)
    {
        std::erase_if(plans_, [&replaced](const Kept& kept) { return replaced(*kept.plan); });
        if (plans_.size() >= kMostPlans)
            plans_.erase(std::min_element(plans_.begin(), plans_.end(),
                                          [](const Kept& a, const Kept& b) { return a.used < b.used; }));
        plans_.push_back(Kept{std::move(plan), drawing_});
        return *plans_.back().plan;
    }

private:
    struct Kept {
        std::unique_ptr<Plan> plan;
        unsigned used = 0;
    };
    std::vector<Kept> plans_;
    unsigned drawing_ = 0;
};
