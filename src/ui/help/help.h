// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

namespace hutch {

/** Help topics by number, as the windows refer to them. */
namespace help {
constexpr int kContents = 10;
constexpr int kMainWindow = 20;
} // namespace help

/**
 * The resource path of a topic's page: ":/help/topic-<number>.html", or the
 * contents page when the topic has no page of its own.
 */
QString helpPage(int topic);

/** Opens the program's help at a topic, in a window of its own. */
void showHelp(QWidget *parent, int topic);

/** Makes F1 in the window open the help at its topic. */
void installHelp(QWidget *window, int topic);

} // namespace hutch
