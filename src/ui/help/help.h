// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

namespace hutch {

/** Help topics by number, as the windows refer to them. */
namespace help {
constexpr int kContents = 10;
constexpr int kFirstDay = 15;
constexpr int kMainWindow = 20;
constexpr int kAnimalPicker = 55;
constexpr int kCages = 65;
constexpr int kSaleAndMatingList = 180;
/** Sections of a page, opened with the page's topic. */
inline constexpr char16_t kStatusFilterSection[] = u"status-filter";
inline constexpr char16_t kTransferHistorySection[] = u"transfer-history";
inline constexpr char16_t kMatingListSection[] = u"mating-list";
} // namespace help

/**
 * The resource path of a topic's page: ":/help/topic-<number>.html", or the
 * contents page when the topic has no page of its own.
 */
QString helpPage(int topic);

/**
 * Opens the program's help at a topic, in a window of its own; a section
 * names an anchor of the topic's page to scroll to.
 */
void showHelp(QWidget *parent, int topic, const QString &section = {});

/** Makes F1 in the window open the help at its topic (and section). */
void installHelp(QWidget *window, int topic, const QString &section = {});

} // namespace hutch
