#pragma once

#include "http/http_reply.h"

// The answer to a request that failed with the error: a domain refusal as the client expects each reason,
// anything else as HttpReply::failure answers it.
HttpReply replyToFailure(const std::exception_ptr& error);
