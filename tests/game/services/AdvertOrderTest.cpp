/*
 * Drives the advert facade with long and short sequences of requests, service events and waiting,
 * and checks that each request ends in exactly one outcome. The fake service is given empty
 * scripts, so the events come from the sequence being played and not from the show call. Play runs
 * one sequence and finishes with a long silence, which must leave nothing pending. That matters
 * because the runs of a test share one SDK, and a leftover request would spill into the next run.
 * One test builds the sequences exhaustively, the other draws them at random.
 */
#include <gtest/gtest.h>

#include <random>

#include "tests/game/services/ServicesTestSupport.hpp"

using namespace pk;

namespace {

// One step of a run of the advert facade: a request, an event from the service (in any
// order, twice, late, or never), or time passing.
enum class Act { Request, Loaded, LoadFailed, Shown, ShowFailed, Rewarded, Closed, Clicked, Frames, Silence };
// Both tests choose their steps from this list, so a new Act has to be added here as well or no
// run will contain it.
constexpr Act kSteps[] = {Act::Request,  Act::Loaded, Act::LoadFailed, Act::Shown,  Act::ShowFailed,
                          Act::Rewarded, Act::Closed, Act::Clicked,    Act::Frames, Act::Silence};

// Only called for steps that stand for a service event. Play handles Request, Frames and Silence
// itself, so the default is reached by Clicked alone.
AdEvent EventOf(Act s) {
    switch (s) {
        case Act::Loaded:
            return AdEvent::AdEventLoaded;
        case Act::LoadFailed:
            return AdEvent::AdEventLoadFail;
        case Act::Shown:
            return AdEvent::AdEventShowSuccess;
        case Act::ShowFailed:
            return AdEvent::AdEventShowFail;
        case Act::Rewarded:
            return AdEvent::AdEventFinish;
        case Act::Closed:
            return AdEvent::AdEventClose;
        default:
            return AdEvent::AdEventClick;
    }
}

// Turns a run into text for failure messages, such as "request shown closed". The names are
// indexed by the enum's value and must stay in the same order as Act.
std::string Describe(const std::vector<Act>& run) {
    static const char* names[] = {"request",  "loaded", "load-failed", "shown",  "show-failed",
                                  "rewarded", "closed", "clicked",     "frames", "silence"};
    std::string out;
    for (Act s : run) out += std::string(out.empty() ? "" : " ") + names[static_cast<int>(s)];
    return out;
}

struct AdvertOrder : test::ServicesFixture {
    SDK* sdk = nullptr;
    void SetUp() override {
        test::ServicesFixture::SetUp();
        // Set before the SDK is started, so that the service already has empty scripts when the
        // first request reaches it.
        scriptMediation = [](FakeMediationService& m) {
            m.interstitialScript.clear();
            m.rewardScript.clear();
        };
        sdk = StartedSdk();
        ASSERT_NE(sdk->Ads, nullptr);
    }

    // Plays one run for a format; every request made in it must have exactly one outcome once
    // the service has been silent long enough, and a reward only after a rewarded event.
    void Play(AdFormat format, const std::vector<Act>& run) {
        // The tally for one request. rewardSeen records that a rewarded event came while the
        // request was still unanswered, the only condition under which granted may be true.
        struct Request {
            int outcomes = 0;
            bool granted = false;
            bool rewardSeen = false;
        };
        // The callbacks share ownership of the list because the facade may hold them beyond this
        // scope. They keep an index rather than a reference, since adding a request can move the
        // elements.
        auto requests = std::make_shared<std::vector<Request>>();
        auto play = [&](Act s) {
            switch (s) {
                case Act::Request: {
                    // The entry is added before the show call because the answer may come inside
                    // that call, for instance when another advert is already pending.
                    size_t i = requests->size();
                    requests->emplace_back();
                    if (format == AdFormat::RewardVideo) {
                        sdk->Ads->ShowReward([requests, i](bool ok) {
                            (*requests)[i].outcomes++;
                            (*requests)[i].granted = ok;
                        });
                    } else {
                        // An interstitial reports only that it is over, so granted stays false and
                        // the reward check below holds by itself.
                        sdk->Ads->ShowInterstitial([requests, i] { (*requests)[i].outcomes++; });
                    }
                    break;
                }
                case Act::Frames:
                    StepSeconds(2.5);
                    break;
                case Act::Silence:
                    // Hands the facade a moment beyond its no-answer limit instead of stepping
                    // through the frames, which keeps thousands of runs quick. The clock itself
                    // does not move.
                    sdk->Ads->Tick(Time::realtimeSinceStartup() + AdMediationManager::kNoAnswerSeconds + 10);
                    break;
                default:
                    // Marking comes before the event is sent, since sending it may settle the
                    // request at once. Requests that already have an outcome are left alone: a
                    // reward arriving after the answer does not justify it.
                    if (s == Act::Rewarded) {
                        for (Request& r : *requests)
                            if (r.outcomes == 0) r.rewardSeen = true;
                    }
                    mediation->Send(format, EventOf(s));
            }
        };
        for (Act s : run) play(s);
        // These closing steps settle whatever the run left open, even a request made as its last
        // step.
        play(Act::Frames);
        play(Act::Silence);
        const std::string what = std::string(ToString(format)) + ": " + Describe(run);
        for (size_t i = 0; i < requests->size(); ++i) {
            EXPECT_EQ((*requests)[i].outcomes, 1) << what << " (request " << i << ")";
            EXPECT_TRUE(!(*requests)[i].granted || (*requests)[i].rewardSeen) << what << " (request " << i << ")";
        }
        EXPECT_FALSE(sdk->Ads->rewardPending()) << what;
        EXPECT_FALSE(sdk->Ads->interstitialPending()) << what;
    }
};

// Every run of up to four steps after a first request, for both formats.
TEST_F(AdvertOrder, EveryShortOrderOfEventsGivesOneOutcomePerRequest) {
    for (AdFormat format : {AdFormat::RewardVideo, AdFormat::Interstitial}) {
        std::vector<Act> run{Act::Request};
        // Plays the current run first and then each one-step extension of it, so a failure is
        // found on a short run before longer ones are built from it. Starting with 3 left, that
        // makes 1 + 10 + 100 + 1000 = 1111 runs for each format.
        std::function<void(size_t)> extend = [&](size_t left) {
            Play(format, run);
            if (left == 0 || HasFailure()) return;
            for (Act s : kSteps) {
                run.push_back(s);
                extend(left - 1);
                run.pop_back();
            }
        };
        extend(3);
    }
}

// Longer runs with several requests among the events, drawn from a fixed seed.
TEST_F(AdvertOrder, LongRandomOrdersGiveOneOutcomePerRequest) {
    // The seed makes a failing run repeatable with the same standard library. The generator is not
    // reseeded between formats, so the second format continues the sequence.
    std::mt19937 random(20270104);
    std::uniform_int_distribution<size_t> pick(0, std::size(kSteps) - 1);
    for (AdFormat format : {AdFormat::RewardVideo, AdFormat::Interstitial})
        for (int n = 0; n < 150 && !HasFailure(); ++n) {
            std::vector<Act> run;
            // Unlike the exhaustive runs, these need not begin with a request, so events also
            // arrive when nothing has been asked for.
            for (int i = 0; i < 16; ++i) run.push_back(kSteps[pick(random)]);
            Play(format, run);
        }
}

}  // namespace
