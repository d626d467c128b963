/*
 * Maps an exception to an HTTP reply: a DomainRefusal by its reason, with its message except for
 * the two about sign-in and administrator rights, and anything else through HttpReply::failure.
 */
#include "failure_reply.h"

#include "domain/domain_refusal.h"

namespace {

HttpReply replyTo(const DomainRefusal& refusal)
{
    using enum DomainRefusal::Reason;
    switch (refusal.reason()) {
    case NotSignedIn:
        return HttpReply::statusOnly(401);
    case NotAdministrator:
        return HttpReply::statusOnly(403);
    case FeatureSwitchedOff:
        return HttpReply::refusal(403, refusal.message());
    case NotEnoughCoins:
        return HttpReply::refusal(402, refusal.message());
    case InvalidInput:
        return HttpReply::refusal(400, refusal.message());
    case Busy:
        return HttpReply::refusal(409, refusal.message());
    }
    return HttpReply::statusOnly(500); // not reached: the cases name every reason
}

} // namespace

HttpReply replyToFailure(const std::exception_ptr& error)
{
    try {
        // Throwing again is how the type behind the pointer is found; error must not be null, as
        // std::rethrow_exception requires.
        std::rethrow_exception(error);
    } catch (const DomainRefusal& refusal) {
        return replyTo(refusal);
    } catch (...) {
        return HttpReply::failure(std::current_exception());
    }
}
