/*
 * Polls the first noted fail reason every frame and rewrites the label when its description
 * changes.
 */
#include "play/FailReasonLabel.h"

#include "platform/ui.h"
#include "play/fail_reason.h"

void FailReasonLabel::start() {
    fail_reason::clear();
    shown_ = nullptr;
}

void FailReasonLabel::update() {
    const char* line = fail_reason::describe(fail_reason::first());
    // This compares pointers, not text. Without a label shown_ stays unchanged, so the line is
    // written once one is assigned.
    if (line == shown_ || !reasonText) return;
    reasonText->text = line;
    shown_ = line;
}
