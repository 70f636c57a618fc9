// The phone's side of the host bridge against a real Java virtual machine: the JNI library is
// loaded by the Java class JNIHelper as the phone's host loads it, and the host class is a
// recording stand-in (tests/host/java).
#include <gtest/gtest.h>

#ifdef GLINT_JNI_LIBRARY

#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "HostStageFixture.h"
#include "engine/MainThreadQueue.h"
#include "engine/Settings.h"
#include "shell/AdManagerAndroid.h"
#include "shell/AndroidUtils.h"
#include "shell/CommonAd.h"
#include "shell/HostBridge.h"
#include "shell/UserData.h"
#include "shell/host/HostCallbacks.h"
#include "shell/host/HostConfig.h"
#include "shell/host/HostSetup.h"
#include "shell/host/HostText.h"

namespace {

// Played when a watched video grants its moves. The tests count it after stepping a further
// second, so a second play would show up too.
constexpr const char* kExtraMoveSound = "sound/extramove.mp3";

// One virtual machine for the whole program: a process can start only one.
struct JavaMachine {
    // Set by JNI_CreateJavaVM and never destroyed here, so the machine lasts until the process
    // ends.
    JavaVM* vm = nullptr;
    // Belongs to the thread that started the machine. A JNIEnv is valid on its own thread only, so
    // other threads must not use this one.
    JNIEnv* env = nullptr;
    // Both classes are held as global references, because they are used across many tests. They
    // are null when the class was not found.
    jclass host = nullptr;    // com.quillbyte.GlintCascade.GlintCascade
    jclass helper = nullptr;  // com.quillbyte.GlintCascade.JNIHelper
    // Empty after a good start. SetUp checks it before anything touches env or the classes.
    std::string error;

    // The machine starts at the first call and the outcome is kept. After a failed start there is
    // no second attempt, and each test reports the same error.
    static JavaMachine& shared() {
        static JavaMachine machine;
        return machine;
    }

  private:
    // Starts the machine, then looks up the two classes. The option strings are named locals
    // because JavaVMOption holds bare pointers into them, which must stay valid until
    // JNI_CreateJavaVM returns.
    JavaMachine() {
        std::string classPath = std::string("-Djava.class.path=") + GLINT_JNI_CLASSES;
        std::string library = std::string("-Dglint.jni.library=") + GLINT_JNI_LIBRARY;
        JavaVMOption options[] = {
            {classPath.data(), nullptr}, {library.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        // With JNI_FALSE, an option the machine does not know makes the start fail instead of
        // being passed over.
        args.ignoreUnrecognized = JNI_FALSE;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            error = "the Java virtual machine did not start";
            return;
        }
        host = global("com/quillbyte/GlintCascade/GlintCascade");
        helper = global("com/quillbyte/GlintCascade/JNIHelper");
        // Loading JNIHelper's library runs JNI_OnLoad, which registers the Java host.
        if (helper) env->GetStaticMethodID(helper, "SendInfo", "(Ljava/lang/String;)V");
        // Looking up a static method initialises the class, so a failure while its library loads
        // turns up here as a pending exception. The method id itself is not kept. The exception
        // has to be cleared, since most JNI calls may not be made while one is pending.
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
            error = "JNIHelper could not load the JNI library";
        }
    }
    // Finds a class and turns the local reference into a global one that lasts beyond the current
    // call. On failure it leaves a message in error and returns null.
    jclass global(const char* name) {
        jclass local = env->FindClass(name);
        if (!local) {
            // A failed FindClass leaves a Java exception pending, which would upset the next JNI
            // call.
            env->ExceptionClear();
            error = std::string("class ") + name + " not found";
            return nullptr;
        }
        auto ref = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        return ref;
    }
};

// Runs the game's stage with the registered Java host behind HostBridge. Outgoing calls are read
// back with takeCalls, and incoming ones are made with report, which enters through JNIHelper's
// native methods as Java would.
class JniBridgeTest : public HostStageTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(machine().error.empty()) << machine().error;
        env = machine().env;
        HostStageTest::SetUp();
        javaHost = HostSetup::javaHost();
        ASSERT_NE(javaHost, nullptr) << "JNI_OnLoad registers the Java host";
        // Installed after the base fixture's SetUp, so the Java host is the last one put in place
        // when the test body starts.
        HostBridge::install(javaHost);
        // Java's static fields live as long as the machine, so values left by an earlier test are
        // put back here.
        setStatic("rewardedVideoReady", 1);
        setStatic("chineseSimplified", 0);
        env->SetStaticBooleanField(machine().host, field("bannerThrows", "Z"), JNI_FALSE);
        // Throws away whatever was recorded before this point, so a test compares only its own
        // calls.
        takeCalls();
    }
    void TearDown() override {
        HostBridge::install(nullptr);
        // The settings store is shared by the whole program. The keys written by the first test
        // are removed so that later tests do not find them.
        for (const char* key : {HostConfig::kKeyChartBoostAppId, HostConfig::kKeyChartBoostSignature,
                                HostConfig::kKeyMoreGamesAddress})
            engine::Settings::shared().remove(key);
        HostStageTest::TearDown();
    }

    static JavaMachine& machine() { return JavaMachine::shared(); }
    // The type is a JNI signature, such as "I" for int or "Z" for boolean. It must match the Java
    // field exactly, or the lookup fails.
    jfieldID field(const char* name, const char* type) {
        return env->GetStaticFieldID(machine().host, name, type);
    }
    void setStatic(const char* name, int value) {
        env->SetStaticIntField(machine().host, field(name, "I"), value);
    }

    // The calls the Java host recorded since the last take.
    std::vector<std::string> takeCalls() {
        jmethodID take = env->GetStaticMethodID(machine().host, "takeCalls", "()[Ljava/lang/String;");
        auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(machine().host, take));
        std::vector<std::string> calls;
        // A null array counts as no calls.
        const jsize n = array ? env->GetArrayLength(array) : 0;
        for (jsize i = 0; i < n; ++i) {
            auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
            // GetStringChars yields UTF-16, which HostText turns into standard UTF-8.
            // GetStringUTFChars would give Java's modified UTF-8, where a character beyond the
            // first 65536 takes six bytes instead of four, and the comparison with the expected
            // text would fail.
            const jchar* chars = env->GetStringChars(text, nullptr);
            calls.push_back(HostText::toUtf8(reinterpret_cast<const char16_t*>(chars),
                                             static_cast<size_t>(env->GetStringLength(text))));
            env->ReleaseStringChars(text, chars);
            // This thread never returns to Java, which is when local references are normally
            // released, so each one is deleted by hand.
            env->DeleteLocalRef(text);
        }
        if (array) env->DeleteLocalRef(array);
        return calls;
    }

    // Calls one of JNIHelper's native methods from Java's side, on this thread.
    void report(const char* method, const std::u16string& text) {
        jmethodID id = env->GetStaticMethodID(machine().helper, method, "(Ljava/lang/String;)V");
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_NE(id, nullptr) << method;
        jstring string =
            env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
        // Java calls the native method before this returns, so the report has been handed over by
        // then, but its effect waits for a frame.
        env->CallStaticVoidMethod(machine().helper, id, string);
        env->DeleteLocalRef(string);
        ASSERT_FALSE(env->ExceptionCheck());
    }

    JNIEnv* env = nullptr;
    std::shared_ptr<HostBridge> javaHost;
};

// Each recorded call is the method's name followed by its arguments, joined with '|'. The whole
// list is compared, so an extra, missing or reordered call fails the test.
TEST_F(JniBridgeTest, EveryOutgoingCallArrivesWithItsArguments) {
    // Text beyond ASCII, and beyond the first 65536 characters, arrives intact.
    engine::Settings::shared().setString(HostConfig::kKeyChartBoostAppId, "0a1b2c3d4e5f60718293a4b5");
    engine::Settings::shared().setString(HostConfig::kKeyChartBoostSignature,
                                         "sig-\xC3\xA9-\xF0\x9F\x98\x80");
    engine::Settings::shared().setString(HostConfig::kKeyMoreGamesAddress,
                                         "https://store.example/dev?id=\xE5\x8D\x95");
    // Read from UserData instead of being written out, so the test holds whatever ids are
    // configured.
    const std::string banner = UserData::sharedUserData()->getAdMobIDBanner();
    const std::string full = UserData::sharedUserData()->getAdMobIDFull();

    // Sends the first two expected entries, so the settings above must be stored before it.
    CommonAd::initAd();
    CommonAd::showBannerAd();
    CommonAd::hideBannerAd();
    CommonAd::initFullScreenAd(AD_REWARDED_VIDEO);
    CommonAd::initFullScreenAd(AD_INTERSTITIAL_A);
    EXPECT_TRUE(CommonAd::showFullScreenAd());
    // Asks whether a video is ready before showing it, which gives two entries in the list.
    EXPECT_TRUE(CommonAd::showFullScreenAd(AD_REWARDED_VIDEO));
    AndroidUtils::showMoreGame();
    AndroidUtils::showVoteUs();
    // Seven instead of 1 shows that an answer other than 0 counts as yes.
    setStatic("chineseSimplified", 7);
    EXPECT_TRUE(AndroidUtils::isChineseSimplified());
    setStatic("rewardedVideoReady", 0);
    EXPECT_FALSE(CommonAd::showFullScreenAd(AD_REWARDED_VIDEO));

    const std::vector<std::string> expected = {
        "JNI_setChartBoostInfo|0a1b2c3d4e5f60718293a4b5|sig-\xC3\xA9-\xF0\x9F\x98\x80",
        "JNI_setAdMobInfo|" + banner + "|" + full + "|5",
        "JNI_showBanner",
        "JNI_hideBanner",
        "JNI_cacheFullScreenAd|4",
        "JNI_cacheFullScreenAd|2",
        "JNI_showFullScreenAd",
        "JNI_isRewardedVideoReady",
        "JNI_showRewardedVideo",
        "JNI_ShowMoreGame|https://store.example/dev?id=\xE5\x8D\x95|0",
        "JNI_OpenVoteUs",
        "JNI_IsChineseSimplified",
        "JNI_isRewardedVideoReady",  // not ready: nothing else is sent
    };
    EXPECT_EQ(takeCalls(), expected);
}

// A failed lookup or a throwing method leaves a Java exception pending on the thread. The bridge
// has to clear it, or the next JNI call would be made in a forbidden state.
TEST_F(JniBridgeTest, MissingMethodsAndThrowingHostsLeaveNoExceptionBehind) {
    HostBridge::send("JNI_notInTheHostClass", "()V");
    EXPECT_FALSE(env->ExceptionCheck());
    // JNI finds a method by name and signature together. The class has a method of this name, but
    // not one with "()Z", so the answer falls back to 0.
    EXPECT_EQ(HostBridge::ask("JNI_IsChineseSimplified", "()Z"), 0) << "the name alone is not enough";
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(logCount("HOST METHOD JNI_notInTheHostClass ()V NOT FOUND"), 1);

    // Arguments that do not fit the signature are never handed to the machine.
    HostBridge::send("JNI_cacheFullScreenAd", "(I)V", {std::string("4")});
    // Two values for a signature of three parameters, where the call above passes text for an int.
    // JNI checks neither, so the bridge must do it.
    HostBridge::send("JNI_setAdMobInfo", "(Ljava/lang/String;Ljava/lang/String;I)V", {std::string("a"), 5});

    // From here the Java method records its call and then throws.
    env->SetStaticBooleanField(machine().host, field("bannerThrows", "Z"), JNI_TRUE);
    CommonAd::showBannerAd();
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(logCount("HOST METHOD JNI_showBanner THREW A JAVA EXCEPTION; CLEARED"), 1);

    // The bridge goes on working.
    AndroidUtils::showVoteUs();
    // Neither of the two unfit calls is in the list, while the banner call is, because it was
    // recorded before the exception.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"JNI_showBanner", "JNI_OpenVoteUs"}));
}

// A native thread has no JNIEnv until it is attached to the machine, so the bridge cannot rely on
// the one of the thread that started it.
TEST_F(JniBridgeTest, CallsFromAThreadTheMachineDoesNotKnowStillArrive) {
    // Starts as true so that the false expected below can only come from the host's answer.
    bool chinese = true;
    std::thread worker([&] {
        AndroidUtils::showVoteUs();
        chinese = AndroidUtils::isChineseSimplified();
    });
    // Joined first, so both calls are complete before the record is read on this thread.
    worker.join();
    EXPECT_FALSE(chinese);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"JNI_OpenVoteUs", "JNI_IsChineseSimplified"}));
}

// The order is that of a real video: ready, complete with the number of moves as text, then
// closed. All three wait in the queue and are handled in one frame.
TEST_F(JniBridgeTest, WatchedVideoAddsTheHostsMovesAndPlaysTheExtraMoveSoundOnce) {
    const int moves = panel().getMovesLeft();
    report("onRewardVideoReady", u"");
    report("onRewardVideoComplete", u"5");
    report("onRewardVideoClosed", u"");
    EXPECT_EQ(panel().getMovesLeft(), moves) << "reports wait for the next frame";
    stage->stepFrame();
    EXPECT_EQ(panel().getMovesLeft(), moves + 5);
    stepSeconds(1.0);
    EXPECT_EQ(playedCount(kExtraMoveSound), 1);
    EXPECT_FALSE(hasFailedDialog());
    // The completed flag is down again once the closing report has been handled.
    EXPECT_FALSE(AdManagerAndroid::isRewardVideoCompleted());
}

// Closing without a completion report in between is what marks the video as abandoned.
TEST_F(JniBridgeTest, AbandonedVideoShowsTheFailedDialog) {
    report("onRewardVideoReady", u"");
    report("onRewardVideoClosed", u"");
    stage->stepFrame();
    EXPECT_TRUE(hasFailedDialog());
    EXPECT_EQ(playedCount(kExtraMoveSound), 0);
}

TEST_F(JniBridgeTest, ReportTextsAreReadAsTheHandlersExpect) {
    const int moves = panel().getMovesLeft();
    report("onRewardVideoComplete", u"abc");
    stage->stepFrame();
    EXPECT_EQ(panel().getMovesLeft(), moves) << "a text that is no number grants 0 moves";
    // A count no offer comes near is held to the most one video may grant.
    report("onRewardVideoComplete", u"2147483647");
    stage->stepFrame();
    // The first report added nothing, so the count is still measured from the starting moves.
    EXPECT_EQ(panel().getMovesLeft(), moves + 9999);
    // The log names the number as it was read, before it is held to 9999.
    EXPECT_EQ(logCount("REWARDED VIDEO GRANTS 2147483647 MOVES"), 1);
    report("SendInfo", u"caf\u00E9 \U0001F600");
    stage->stepFrame();
    EXPECT_EQ(logCount("CALL FROM JAVA.......GOOOOOOOOOOOOOOOOOOOOOOOOD, caf\xC3\xA9 \xF0\x9F\x98\x80"), 1);
    // A null text from the host is read as empty text.
    jmethodID closed =
        env->GetStaticMethodID(machine().helper, "onRewardVideoClosed", "(Ljava/lang/String;)V");
    env->CallStaticVoidMethod(machine().helper, closed, nullptr);
    stage->stepFrame();
    EXPECT_EQ(logCount("HOST REPORT onRewardVideoClosed CAME WITHOUT TEXT"), 1);
}

// Handlers change the game's state, so they must run on the game's thread even when the report
// comes from a thread Java started.
TEST_F(JniBridgeTest, ReportsFromAnotherJavaThreadAreAppliedOnTheGamesThread) {
    const int moves = panel().getMovesLeft();
    const std::thread::id gameThread = std::this_thread::get_id();
    std::vector<std::thread::id> handlerThreads;
    // Notes the running thread for each line that starts with ON REWARDED VIDEO, which shows where
    // the handlers ran. It also goes on filling logs.
    HeadlessStage::setLogListener([&](const std::string& line) {
        logs.push_back(line);
        if (line.rfind("ON REWARDED VIDEO", 0) == 0) handlerThreads.push_back(std::this_thread::get_id());
    });

    jmethodID send =
        env->GetStaticMethodID(machine().helper, "reportFromOtherThread", "([Ljava/lang/String;)V");
    ASSERT_NE(send, nullptr);
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray reports = env->NewObjectArray(3, stringClass, nullptr);
    // Each entry is a kind and its text, parted by a colon: "complete:5" reports a finished video
    // worth 5 moves.
    const char* texts[] = {"ready:", "complete:5", "closed:"};
    for (jsize i = 0; i < 3; ++i) {
        jstring text = env->NewStringUTF(texts[i]);
        env->SetObjectArrayElement(reports, i, text);
        env->DeleteLocalRef(text);
    }
    env->CallStaticVoidMethod(machine().helper, send, reports);
    ASSERT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(reports);
    env->DeleteLocalRef(stringClass);

    // The Java thread has finished: its reports wait, untouched, for the game's next frame.
    EXPECT_EQ(engine::MainThreadQueue::shared().pendingCount(), 3u);
    EXPECT_EQ(panel().getMovesLeft(), moves);
    EXPECT_TRUE(handlerThreads.empty());
    stage->stepFrame();
    EXPECT_EQ(panel().getMovesLeft(), moves + 5);
    // One line for each of the three reports.
    ASSERT_EQ(handlerThreads.size(), 3u);
    for (const std::thread::id& thread : handlerThreads) EXPECT_EQ(thread, gameThread);
    stepSeconds(1.0);
    EXPECT_EQ(playedCount(kExtraMoveSound), 1);
    EXPECT_FALSE(hasFailedDialog());
}

}  // namespace

#else

// Takes the suite's place so that a build without a JDK shows as skipped instead of passing
// unnoticed. It can be a plain TEST because the fixture of the same name is not compiled in this
// branch.
TEST(JniBridgeTest, NeedsAJdk) {
    GTEST_SKIP() << "built without a JDK: the JNI library was not made";
}

#endif
