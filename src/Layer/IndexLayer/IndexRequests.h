// The home page's requests through ZUVOCall on the common channel: the loading overlay
// while one is out, and the handler given the payload only when both the
// reply's status and the payload's own are 1; otherwise the server's text
// (or the channel's text for a reply that says nothing) in a prompt box.
#pragma once

#include <functional>
#include <optional>
#include <string>

class Reply;

void ZUVOIndexRequest(const std::string& func, std::optional<std::string> param,
                      std::function<void(const Reply& payload)> handler);
