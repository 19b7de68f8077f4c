#include "engine/resource/TextureCache.h"

#include "engine/base/Guard.h"
#include "engine/resource/FileUtils.h"

#include <cstdio>

namespace engine {

TextureCache& TextureCache::instance()
{
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache()
{
    {
        // The flag is set under the mutex so the worker cannot miss it between testing its
        // condition and going to sleep. A read in progress is finished first; jobs still queued
        // are dropped without their callbacks.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

Ptr<Texture> TextureCache::placeholder(const std::string& name)
{
    // Placeholders are not stored in textures_, so a later request for the same name looks for the
    // file again.
    if (reportedMissing_.insert(name).second)
        std::fprintf(stderr, "texture missing or unreadable, using a placeholder: %s\n", name.c_str());
    return std::make_shared<Texture>(name, Texture::kPlaceholderSize, Texture::kPlaceholderSize, true);
}

Ptr<Texture> TextureCache::makeTexture(const std::string& name, const std::string& fullPath, const std::string& bytes, bool found)
{
    if (!found)
        return placeholder(name);
    auto size = readImageSize(bytes);
    if (!size)
        return placeholder(name);
    auto texture = std::make_shared<Texture>(fullPath, size->width, size->height, false);
    textures_[fullPath] = texture;
    return texture;
}

Ptr<Texture> TextureCache::addImage(const std::string& file)
{
    std::string full = FileUtils::instance().fullPathForFilename(file);
    if (full.empty())
        return placeholder(file);
    if (auto it = textures_.find(full); it != textures_.end())
        return it->second;
    std::string bytes;
    bool read = FileUtils::readFile(full, bytes);
    return makeTexture(file, full, bytes, read);
}

void TextureCache::addImageAsync(const std::string& file, Callback cb)
{
    std::string full = FileUtils::instance().fullPathForFilename(file);
    Job job;
    job.cb = std::move(cb);
    std::lock_guard lock(mutex_);
    ++pending_;
    if (full.empty() || textures_.count(full)) {
        // Nothing to read: the completion still waits for the next poll.
        job.key = full.empty() ? file : full;
        job.found = !full.empty();
        done_.push_back(std::move(job));
        return;
    }
    job.key = full;
    todo_.push_back(std::move(job));
    // The worker starts with the first job that needs a read, and waits for mutex_ until this
    // method lets it go.
    if (!worker_.joinable())
        worker_ = std::thread([this] { workerLoop(); });
    wake_.notify_one();
}

void TextureCache::workerLoop()
{
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !todo_.empty(); });
        if (stopping_)
            return;
        Job job = std::move(todo_.front());
        todo_.pop_front();
        // The file is read without the lock, so adds and polls do not wait for the disk.
        lock.unlock();
        job.found = FileUtils::readFile(job.key, job.bytes);
        lock.lock();
        done_.push_back(std::move(job));
    }
}

void TextureCache::poll()
{
    std::deque<Job> ready;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole queue at once lets callbacks run with the lock free, so they may add
        // images themselves; what finishes meanwhile waits for the next poll.
        ready.swap(done_);
    }
    for (auto& job : ready) {
        Ptr<Texture> texture;
        // Two adds of one file before it is cached make two jobs; the second finds the first one's
        // texture here and its own bytes go unused.
        if (auto it = textures_.find(job.key); it != textures_.end())
            texture = it->second;
        else if (job.found && job.bytes.empty())
            texture = addImage(job.key); // was cached when asked, removed since
        else
            texture = makeTexture(job.key, job.key, job.bytes, job.found);
        {
            std::lock_guard lock(mutex_);
            // Counted down before the callback, which therefore no longer sees its own job as
            // pending.
            --pending_;
        }
        if (job.cb)
            guardedCall([&] { job.cb(texture); });
    }
}

size_t TextureCache::pendingAsync() const
{
    std::lock_guard lock(mutex_);
    return pending_;
}

Ptr<Texture> TextureCache::getTextureForKey(const std::string& file) const
{
    std::string full = FileUtils::instance().fullPathForFilename(file);
    auto it = textures_.find(full.empty() ? file : full);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& file)
{
    std::string full = FileUtils::instance().fullPathForFilename(file);
    textures_.erase(full.empty() ? file : full);
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.use_count() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures()
{
    textures_.clear();
}

} // namespace engine
