/*
 * Computes how a word's memory state changes with each review answer and how many days to wait
 * before the next review. outcomes() runs next() for all four grades, turns each new stability
 * into days with intervalFor(), then spreads the days so that they follow the order of the grades.
 * outcome() picks one entry of that result. Nothing is stored between calls: the caller keeps the
 * returned state and passes it in at the next review.
 */
#include "fsrs_scheduler.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::array<double, 21> weights { 0.212, 1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001, 1.8722,
    0.1666, 0.796, 1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542 };
constexpr double minimumStability = 0.001;

double decay()
{
    return -weights[20];
}

// Chosen so that recall is 90 % when the elapsed time equals the stability.
double curveFactor()
{
    // With weights[20] = 0.1542 this is about 0.98.
    return std::pow(0.9, 1 / decay()) - 1;
}

double gradeValue(ReviewGrade grade)
{
    return double(static_cast<int>(grade));
}

double clampDifficulty(double difficulty)
{
    return std::clamp(difficulty, 1.0, 10.0);
}

double clampStability(double stability)
{
    return std::clamp(stability, minimumStability, double(FsrsScheduler::maximumIntervalDays));
}

} // namespace

// Not clamped here: Again gives 6.41, Good about 2.12 and Easy about -4.77, which next() raises to
// 1 for a first answer.
double FsrsScheduler::initialDifficulty(ReviewGrade grade) const
{
    return weights[4] - std::exp(weights[5] * (gradeValue(grade) - 1)) + 1;
}

// Gives 1 at zero elapsed days. The stability must be above zero, since it is a divisor.
double FsrsScheduler::recallProbability(double elapsedDays, double stability) const
{
    return std::pow(1 + curveFactor() * elapsedDays / stability, decay());
}

int FsrsScheduler::intervalFor(double stability) const
{
    // At a desired retention of 0.9 the two factors cancel and the days equal the stability;
    // another retention stretches or shrinks them.
    const double days = stability / curveFactor() * (std::pow(desiredRetention, 1 / decay()) - 1);
    return std::clamp(int(std::lround(days)), 1, maximumIntervalDays);
}

MemoryState FsrsScheduler::next(const std::optional<MemoryState>& memory, int elapsedDays, ReviewGrade grade) const
{
    // A first answer has no history, so its stability is read straight from the first four
    // weights, for example 2.3065 for Good.
    if (!memory)
        return { weights[size_t(grade) - 1], clampDifficulty(initialDifficulty(grade)) };

    const double s = memory->stability;
    const double d = memory->difficulty;
    // A negative elapsed time, as after the clock was set back, counts as zero days.
    const double recall = recallProbability(std::max(elapsedDays, 0), s);
    double stability = 0;
    if (grade == ReviewGrade::Again) {
        const double forgotten = weights[11] * std::pow(d, -weights[12]) * (std::pow(s + 1, weights[13]) - 1)
            * std::exp(weights[14] * (1 - recall));
        // A lapse never raises the stability.
        stability = std::min(s, forgotten);
    } else {
        const double hardPenalty = grade == ReviewGrade::Hard ? weights[15] : 1;
        const double easyBonus = grade == ReviewGrade::Easy ? weights[16] : 1;
        // Growth shrinks as difficulty, stability or current recall rises. At zero elapsed days
        // recall is 1, the last exponential term becomes 0 and the stability stays as it was.
        stability = s
            * (1
                + std::exp(weights[8]) * (11 - d) * std::pow(s, -weights[9]) * (std::exp(weights[10] * (1 - recall)) - 1)
                    * hardPenalty * easyBonus);
    }

    // Damped towards 10, then reverted slightly to an easy first answer's (unclamped) difficulty.
    const double change = -weights[6] * (gradeValue(grade) - 3);
    // For a difficulty of 5, Again gives a change of 6.04, damped to 5 + 6.04 * 5 / 9 = 8.35; the
    // reversion then leaves about 8.34. Good gives no change here.
    const double damped = d + change * (10 - d) / 9;
    const double difficulty = weights[7] * initialDifficulty(ReviewGrade::Easy) + (1 - weights[7]) * damped;
    return { clampStability(stability), clampDifficulty(difficulty) };
}

std::array<ReviewOutcome, 4> FsrsScheduler::outcomes(const std::optional<MemoryState>& memory, int elapsedDays) const
{
    std::array<ReviewOutcome, 4> result;
    for (int grade = 1; grade <= 4; ++grade) {
        const MemoryState state = next(memory, elapsedDays, static_cast<ReviewGrade>(grade));
        result[size_t(grade) - 1] = { state, intervalFor(state.stability) };
    }
    int& again = result[0].intervalDays;
    int& hard = result[1].intervalDays;
    int& good = result[2].intervalDays;
    int& easy = result[3].intervalDays;
    // For a new word the rounded days are 1, 1, 2 and 8, which become 1, 2, 3 and 8. Each step
    // relies on the one before it, so the order must stay. Near the maximum the cap wins and
    // intervals can be equal.
    again = std::min(again, hard);
    hard = std::min(std::max(hard, again + 1), maximumIntervalDays);
    good = std::min(std::max(good, hard + 1), maximumIntervalDays);
    easy = std::min(std::max(easy, good + 1), maximumIntervalDays);
    return result;
}

// Goes through all four outcomes because an interval depends on its neighbours: a first Good gives
// 3 days here, while intervalFor() alone gives 2.
ReviewOutcome FsrsScheduler::outcome(const std::optional<MemoryState>& memory, int elapsedDays, ReviewGrade grade) const
{
    return outcomes(memory, elapsedDays)[size_t(grade) - 1];
}
