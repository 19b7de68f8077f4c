// Keeps one Texture per picture file. A missing picture becomes a placeholder
// of 64 x 64 (logged once per name), so callers never get null.
//
// Asynchronous adds read the file on a worker thread; their completions run on
// the main thread from poll(). The director calls TextureCache::instance().poll()
// every frame through a poll hook; headless tests call it themselves.
#pragma once

#include "engine/base/Types.h"
#include "engine/resource/Texture.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class TextureCache {
public:
    using Callback = std::function<void(Ptr<Texture>)>;

    static TextureCache& instance();
    ~TextureCache();

    // The cached texture of a file found through the search path, loading it
    // on first use; a placeholder when the file is missing or not a picture.
    Ptr<Texture> addImage(const std::string& file);
    // As addImage, but the file is read off the main thread and cb runs from a
    // later poll() (never inside this call), through guardedCall.
    void addImageAsync(const std::string& file, Callback cb);
    // Runs the finished asynchronous completions; main thread only.
    void poll();
    // Asynchronous adds whose completion has not run yet.
    size_t pendingAsync() const;

    Ptr<Texture> getTextureForKey(const std::string& file) const;
    void removeTextureForKey(const std::string& file);
    // Drops textures that only the cache still holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t textureCount() const { return textures_.size(); }

private:
    TextureCache() = default;
    struct Job {
        std::string key;    // full path, or the name when not found
        std::string bytes;  // read by the worker
        bool found = false;
        Callback cb;
    };
    Ptr<Texture> makeTexture(const std::string& name, const std::string& fullPath, const std::string& bytes, bool found);
    Ptr<Texture> placeholder(const std::string& name);
    void workerLoop();

    std::unordered_map<std::string, Ptr<Texture>> textures_;
    std::unordered_set<std::string> reportedMissing_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> todo_;
    std::deque<Job> done_;
    size_t pending_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace engine
