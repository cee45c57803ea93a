// HTTP backends that need curl, made without including curl.
#pragma once

#include <memory>

#include "engine/core/HttpBackend.h"

namespace engine {

class HttpCompletionQueue;

// libcurl on one worker thread that runs every transfer at once: only http
// and https, no proxy, no redirects, no signals. `completions` must outlive
// the backend.
std::unique_ptr<HttpBackend> makeCurlHttpBackend(HttpCompletionQueue& completions);

}  // namespace engine
