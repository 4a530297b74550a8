/*
 * Copies only the message's text, then shows the notice; an empty callback is skipped.
 */
#include "platform/os/clipboard_share_sheet.h"

namespace kerbside {

void ClipboardShareSheet::Share(const ShareMessage& message) {
    if (setClipboard_) setClipboard_(message.text);
    if (tellPlayer_) tellPlayer_(kCopiedNotice);
}

}  // namespace kerbside
