/*
 * Builds a send intent through the bridge, call by call, and starts it on the current activity.
 * Action, type and extras must be set before startActivity takes the intent.
 */
#include "platform/os/android_share_sheet.h"

namespace kerbside {

void AndroidShareSheet::Share(const ShareMessage& message) {
    static const std::string kIntent = "android.content.Intent";
    AndroidBridge::Object intent = bridge_.NewObject(kIntent);
    bridge_.Call(intent, "setAction", {bridge_.StaticField(kIntent, "ACTION_SEND")});
    bridge_.Call(intent, "setType", {std::string("text/plain")});
    // The extra's key is an object held by the bridge, the value plain text.
    bridge_.Call(intent, "putExtra", {bridge_.StaticField(kIntent, "EXTRA_SUBJECT"), message.subject});
    bridge_.Call(intent, "putExtra", {bridge_.StaticField(kIntent, "EXTRA_TITLE"), message.title});
    bridge_.Call(intent, "putExtra", {bridge_.StaticField(kIntent, "EXTRA_TEXT"), message.text});
    AndroidBridge::Object activity = bridge_.StaticField(playerClass_, "currentActivity");
    bridge_.Call(activity, "startActivity", {intent});
}

}  // namespace kerbside
