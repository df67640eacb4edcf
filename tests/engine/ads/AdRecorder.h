/*
 * Turns ad callbacks into short strings that a test can compare with a literal list. Two recorders
 * take the callbacks of a playing advert and two take the results of a load, the latter also
 * holding on to the advert they receive. They write through a reference to a Journal that the test
 * owns, so the journal must outlive them, and clearing it between phases affects all recorders
 * that share it.
 */
#pragma once
// Listeners for the ad network tests: every notice becomes one line in a shared journal, so a test
// compares the whole order of what arrived.
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/FullScreenVideoLoadListener.h"
#include "engine/ads/RewardVideoLoadListener.h"

namespace AdTest {

using Journal = std::vector<std::string>;

class RewardPlayRecorder : public Engine::RewardVideoInteractionListener {
public:
    explicit RewardPlayRecorder(Journal& j) : j_(j) {}
    void OnAdShow() override { j_.push_back("show"); }
    void OnAdVideoBarClick() override { j_.push_back("bar"); }
    void OnAdClose() override { j_.push_back("close"); }
    void OnVideoComplete() override { j_.push_back("complete"); }
    void OnVideoError() override { j_.push_back("error"); }
    void OnRewardVerify(bool verify, int amount, const std::string& name) override {
        // OnRewardVerify(true, 1, "reward") becomes "verify true 1 reward". Amount and name are
        // written for a refused reward too.
        j_.push_back(std::string("verify ") + (verify ? "true " : "false ") +
                     std::to_string(amount) + " " + name);
    }

private:
    Journal& j_;
};

class FullScreenPlayRecorder : public Engine::FullScreenVideoInteractionListener {
public:
    explicit FullScreenPlayRecorder(Journal& j) : j_(j) {}
    void OnAdShow() override { j_.push_back("show"); }
    void OnAdVideoBarClick() override { j_.push_back("bar"); }
    void OnAdClose() override { j_.push_back("close"); }
    void OnVideoComplete() override { j_.push_back("complete"); }
    void OnVideoError() override { j_.push_back("error"); }
    // Skipping has a callback of its own here; the reward listener above has none and learns of a
    // skip through OnRewardVerify with false.
    void OnSkippedVideo() override { j_.push_back("skipped"); }

private:
    Journal& j_;
};

// Keeps the loaded advert, as the game does.
class RewardLoadRecorder : public Engine::RewardVideoLoadListener {
public:
    explicit RewardLoadRecorder(Journal& j) : j_(j) {}
    // The message text is left out of the journal, so comparisons depend on the code alone.
    void OnError(int code, const std::string&) override {
        j_.push_back("load error " + std::to_string(code));
    }
    void OnRewardVideoAdLoad(std::shared_ptr<Engine::RewardVideoAd> a) override {
        j_.push_back("loaded");
        ad = std::move(a);
    }
    // Leaves `ad` untouched, so a test that expects a normal load finds it null after an express
    // one.
    void OnExpressRewardVideoAdLoad(std::shared_ptr<Engine::RewardVideoAd>) override {
        j_.push_back("express");
    }
    void OnRewardVideoCached() override { j_.push_back("cached"); }

    std::shared_ptr<Engine::RewardVideoAd> ad;

private:
    // A reference, not a copy: the lines land in the test's own vector, in order with those of the
    // play recorders.
    Journal& j_;
};

class FullScreenLoadRecorder : public Engine::FullScreenVideoLoadListener {
public:
    explicit FullScreenLoadRecorder(Journal& j) : j_(j) {}
    void OnError(int code, const std::string&) override {
        j_.push_back("load error " + std::to_string(code));
    }
    void OnFullScreenVideoAdLoad(std::shared_ptr<Engine::FullScreenVideoAd> a) override {
        j_.push_back("loaded");
        ad = std::move(a);
    }
    void OnExpressFullScreenVideoAdLoad(std::shared_ptr<Engine::FullScreenVideoAd>) override {
        j_.push_back("express");
    }
    void OnFullScreenVideoCached() override { j_.push_back("cached"); }

    // Null until a load succeeds. This is a shared owner, so the advert lives at least as long as
    // the recorder unless the pointer is reset or copied elsewhere.
    std::shared_ptr<Engine::FullScreenVideoAd> ad;

private:
    Journal& j_;
};

}  // namespace AdTest
