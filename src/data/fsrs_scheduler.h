#pragma once

#include <array>
#include <optional>

// How well a word was remembered, the four answers of a review.
enum class ReviewGrade { Again = 1, Hard = 2, Good = 3, Easy = 4 };

// What the scheduler knows of a word after a review.
struct MemoryState {
    double stability = 0; // days until recall falls to 90 %
    double difficulty = 0; // 1 (easy) to 10 (hard)
    friend bool operator==(const MemoryState&, const MemoryState&) = default;
};

// A review's outcome: the new memory state and the days until the next review.
struct ReviewOutcome {
    MemoryState memory;
    int intervalDays = 0;
};

// The Free Spaced Repetition Scheduler, version 6, with its default parameters: whole-day intervals, no same-day
// learning steps, no interval fuzz.
class FsrsScheduler {
public:
    static constexpr double desiredRetention = 0.9;
    static constexpr int maximumIntervalDays = 36500;

    // The outcome of each answer, indexed by grade - 1; `memory` is empty for a word never reviewed, `elapsedDays`
    // the whole days since its last review. The intervals keep the answers' order: each answer gives a longer one
    // than the answer before it.
    std::array<ReviewOutcome, 4> outcomes(const std::optional<MemoryState>& memory, int elapsedDays) const;
    ReviewOutcome outcome(const std::optional<MemoryState>& memory, int elapsedDays, ReviewGrade grade) const;

private:
    MemoryState next(const std::optional<MemoryState>& memory, int elapsedDays, ReviewGrade grade) const;
    double initialDifficulty(ReviewGrade grade) const;
    double recallProbability(double elapsedDays, double stability) const;
    int intervalFor(double stability) const;
};
