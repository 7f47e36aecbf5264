// SPDX-License-Identifier: LicenseRef-Proprietary
#include "PageSupport.h"

#include "kit/ai/VelkWebPageAgentBridge.h"
#include "kit/ai/VelkWebPageAgentHost.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QWebEnginePage>

#include <gtest/gtest.h>

namespace {

using Bridge = VelkWebPageAgentBridge;

// A value that is missing or not an array gives an empty list, so the caller's check fails on the
// content and not here.
QStringList texts(const QJsonValue &value) {
  QStringList out;
  for (const QJsonValue &element : value.toArray()) {
    out.append(element.toString());
  }
  return out;
}

// Runs a coroutine to its end from plain test code. The inner coroutine stores the answer in
// `result` while the loop below keeps Qt's events going, for 30 seconds at most. A timeout fails
// the test and returns a default value.
template <typename T> T await(QCoro::Task<T> task) {
  std::optional<T> result;
  // The task and the optional are passed as parameters and not captured: parameters live in the
  // coroutine's frame, while captures would die with this temporary lambda at the first
  // suspension.
  auto waiter = [](QCoro::Task<T> inner, std::optional<T> &out) -> QCoro::Task<void> {
    out.emplace(co_await std::move(inner));
  }(std::move(task), result);
  QDeadlineTimer deadline(std::chrono::seconds(30));
  while (!result && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  EXPECT_TRUE(result.has_value());
  return result.value_or(T{});
}

// Gives the first matching line, or an empty string if there is none, which is how the tests below
// check that an element is absent.
QString lineOf(const QStringList &elements, const QString &part) {
  for (const QString &line : elements) {
    if (line.contains(part)) {
      return line;
    }
  }
  return QString();
}

} // namespace

TEST(PageAgentInChromium, snapshotListsVisibleElementsAndMasksSecrets) {
  FixturePage fixture(QStringLiteral("agent-page.html"));
  // The arguments are the node limit, the text limit, the mode and whether to compare with the
  // previous snapshot.
  const QJsonObject snapshot = fixture.agentResult(Bridge::snapshotScript(60, 4000, QStringLiteral("all"), false));
  EXPECT_EQ(snapshot.value(QStringLiteral("isDiff")), QJsonValue(false));
  EXPECT_EQ(snapshot.value(QStringLiteral("title")).toString(), QStringLiteral("Agent fixture"));
  const QStringList elements = texts(snapshot.value(QStringLiteral("elements")));
  EXPECT_EQ(snapshot.value(QStringLiteral("nodeCount")).toInt(), elements.size());
  // References are numbered from @e1 in listing order, and the whole line is part of the contract:
  // reference, kind, then the quoted name.
  EXPECT_EQ(elements.first(), QStringLiteral("@e1 [button] \"Save draft\""));
  EXPECT_EQ(lineOf(elements, QStringLiteral("\"Send\"")), QStringLiteral("@e2 [button] \"Send\""));
  EXPECT_TRUE(lineOf(elements, QStringLiteral("Your name")).endsWith(QStringLiteral("[input:text] \"Your name\" val=\"Ayşe\"")));
  // The mask has four dots, which must not be mistaken for the field's real content; "hunter2" may
  // appear in no line at all.
  EXPECT_TRUE(lineOf(elements, QStringLiteral("[input:password]")).endsWith(QStringLiteral("val=\"••••\"")));
  EXPECT_EQ(elements.filter(QStringLiteral("[input:password]")).size(), 2);
  EXPECT_FALSE(elements.join(u'\n').contains(QStringLiteral("hunter2")));
  // Card numbers and one-time codes are secrets like passwords.
  EXPECT_FALSE(elements.join(u'\n').contains(QStringLiteral("4111")));
  EXPECT_FALSE(elements.join(u'\n').contains(QStringLiteral("123456")));
  // Three masked values against two password lines: at least one field of another type is masked
  // as well.
  EXPECT_EQ(elements.filter(QStringLiteral("val=\"••••\"")).size(), 3);
  // A disabled element is listed with a mark, while a hidden one is left out. Elements inside a
  // shadow root are listed like the others.
  EXPECT_TRUE(lineOf(elements, QStringLiteral("Archive")).endsWith(QStringLiteral("(disabled)")));
  EXPECT_TRUE(lineOf(elements, QStringLiteral("Hidden")).isEmpty());
  EXPECT_FALSE(lineOf(elements, QStringLiteral("Inside shadow")).isEmpty());
  const QString testId = lineOf(elements, QStringLiteral("an-extremely-long"));
  // A very long name is cut and ends in an ellipsis within the quotes, which keeps the whole line
  // under 110 characters.
  EXPECT_TRUE(testId.endsWith(QStringLiteral("…\""))) << testId.toStdString();
  EXPECT_LT(testId.size(), 110);
  EXPECT_FALSE(lineOf(elements, QStringLiteral("[textbox] \"Notes\"")).isEmpty());
  EXPECT_TRUE(
      snapshot.value(QStringLiteral("text")).toString().contains(QStringLiteral("Case notes\nFirst paragraph of the page.")));
}

TEST(PageAgentInChromium, diffsAgainstThePreviousSnapshot) {
  FixturePage fixture(QStringLiteral("agent-page.html"));
  // One script text is run again and again. The snapshot it compares with is kept in the page
  // between runs, so this works as long as the same page stays loaded.
  const QString diff = Bridge::snapshotScript(60, 4000, QStringLiteral("buttons"), true);
  EXPECT_EQ(fixture.agentResult(diff).value(QStringLiteral("isDiff")), QJsonValue(false)) << "the first one is whole";
  EXPECT_EQ(fixture.agentResult(diff).value(QStringLiteral("unchanged")), QJsonValue(true));
  // The new button comes first in main and so takes @e1. Elements behind it get new numbers, and
  // their old lines count as removed although nothing left the page.
  fixture.pageValue(
      QStringLiteral("var b = document.createElement('button'); b.textContent = 'Brand new';"
                     "document.querySelector('main').prepend(b); document.querySelector('p').textContent = 'Changed text';"));
  const QJsonObject changed = fixture.agentResult(diff);
  EXPECT_EQ(changed.value(QStringLiteral("unchanged")), QJsonValue(false));
  const QStringList added = texts(changed.value(QStringLiteral("addedElements")));
  EXPECT_TRUE(added.contains(QStringLiteral("@e1 [button] \"Brand new\"")));
  EXPECT_GT(changed.value(QStringLiteral("removedCount")).toInt(), 0) << "moved references count as removed";
  EXPECT_TRUE(changed.value(QStringLiteral("addedText")).toString().contains(QStringLiteral("Changed text")));
  // The run before already became the new point of comparison, so this one reports no change.
  const QString compact = Bridge::formatCompactSnapshot(fixture.agentText(diff));
  EXPECT_TRUE(compact.startsWith(QStringLiteral("PAGE (DIFF · UNCHANGED): Agent fixture | file://")));
}

TEST(PageAgentInChromium, clicksFindTheirTargets) {
  FixturePage fixture(QStringLiteral("agent-page.html"));
  // The snapshot hands out the references, so it has to run before a click can use one.
  fixture.agentResult(Bridge::snapshotScript(60, 4000, QStringLiteral("all"), false));
  // "@1" is accepted as a short form of "@e1". Without a label the answer and the badge both use
  // the element's own name.
  const QJsonObject clicked = fixture.agentResult(Bridge::clickScript(QStringLiteral("@1"), std::nullopt));
  EXPECT_EQ(clicked, (QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("clicked"), QStringLiteral("Save draft")}}));
  EXPECT_EQ(fixture.pageValue(QStringLiteral("window.clicks")).toInt(), 1);
  EXPECT_EQ(fixture.pageValue(QStringLiteral("document.getElementById('__velkAgentHighlightRing').textContent")).toString(),
            QStringLiteral("AI · Save draft"));
  // The reference belonged to the removed element and must not slide to the next button. The error
  // repeats the target as the caller wrote it.
  fixture.pageValue(QStringLiteral("document.getElementById('save').remove()"));
  EXPECT_EQ(
      fixture.agentResult(Bridge::clickScript(QStringLiteral("@1"), std::nullopt)).value(QStringLiteral("error")).toString(),
      QStringLiteral("Target not found: @1"));
  // The snapshot was limited to 60 elements, so @e99 was not handed out.
  EXPECT_EQ(fixture.agentResult(Bridge::clickScript(QStringLiteral("@e99"), std::nullopt)).value(QStringLiteral("ok")),
            QJsonValue(false));
  // The element whose text is the needle wins over a longer one that only contains it.
  EXPECT_EQ(
      fixture.agentResult(Bridge::inspectTargetScript(QStringLiteral("text=SEND"))).value(QStringLiteral("label")).toString(),
      QStringLiteral("send"));
  // This is a different element from the one found by text: its label begins with a capital
  // "Send", while the text search settled on the one labelled exactly "send".
  const QJsonObject details = fixture.agentResult(Bridge::inspectTargetScript(QStringLiteral("#send")));
  EXPECT_EQ(details.value(QStringLiteral("tag")).toString(), QStringLiteral("button"));
  EXPECT_TRUE(details.value(QStringLiteral("label")).toString().startsWith(QStringLiteral("Send")));
  // "[[bad" is not a valid selector. The script must answer that nothing was found instead of
  // throwing, since a thrown error would leave no JSON to parse.
  EXPECT_EQ(fixture.agentResult(Bridge::inspectTargetScript(QStringLiteral("[[bad"))),
            (QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("found"), false}, {QStringLiteral("label"), QString()}}));
  // Of the 50 letters the badge shows the first 36, after its fixed "AI · " prefix.
  const QString longLabel(50, u'L');
  fixture.agentResult(Bridge::clickScript(QStringLiteral("a"), longLabel));
  EXPECT_EQ(fixture.pageValue(QStringLiteral("document.getElementById('__velkAgentHighlightRing').textContent")).toString(),
            QStringLiteral("AI · ") + QString(36, u'L'));
}

TEST(PageAgentInChromium, fillsFieldsAndSaysWhenItFellBack) {
  FixturePage fixture(QStringLiteral("agent-page.html"));
  // The answer reports the number of characters filled, 6 for "Mehmet", and not the text itself.
  EXPECT_EQ(fixture.agentResult(Bridge::fillScript(QStringLiteral("#name"), QStringLiteral("Mehmet"), std::nullopt)),
            (QJsonObject{
                {QStringLiteral("ok"), true}, {QStringLiteral("mode"), QStringLiteral("input")}, {QStringLiteral("length"), 6}}));
  EXPECT_EQ(fixture.pageValue(QStringLiteral("document.getElementById('name').value")).toString(), QStringLiteral("Mehmet"));
  // An editable element has no value, so its text is replaced. Comparing the whole text shows that
  // nothing old is left around "Not".
  const QJsonObject editable = fixture.agentResult(
      Bridge::fillScript(QStringLiteral("#editor"), QStringLiteral("Not"), std::nullopt));
  EXPECT_EQ(editable.value(QStringLiteral("mode")).toString(), QStringLiteral("contenteditable"));
  EXPECT_EQ(fixture.pageValue(QStringLiteral("document.getElementById('editor').textContent")).toString(), QStringLiteral("Not"));
  // A target that exists but cannot be edited is an error, here with its tag in the message.
  EXPECT_EQ(fixture.agentResult(Bridge::fillScript(QStringLiteral("#save"), QStringLiteral("x"), std::nullopt))
                .value(QStringLiteral("error"))
                .toString(),
            QStringLiteral("Target is not an editable field (button)"));

  FixturePage composer(QStringLiteral("textarea-page.html"));
  // This target does not exist, but the page has a message box. The fill goes there and still
  // reports success, so "fallback" and "note" are what tells the caller that another field was
  // used.
  const QJsonObject fell = composer.agentResult(
      Bridge::fillScript(QStringLiteral("#missing"), QStringLiteral("Merhaba"), std::nullopt));
  EXPECT_EQ(fell.value(QStringLiteral("ok")), QJsonValue(true));
  EXPECT_EQ(fell.value(QStringLiteral("mode")).toString(), QStringLiteral("textarea"));
  EXPECT_EQ(fell.value(QStringLiteral("fallback")), QJsonValue(true));
  EXPECT_EQ(fell.value(QStringLiteral("note")).toString(),
            QStringLiteral("Target not found: #missing; filled textarea \"Message\" instead"));
  EXPECT_EQ(composer.pageValue(QStringLiteral("document.getElementById('composer').value")).toString(),
            QStringLiteral("Merhaba"));
  // The page's own counter stands at one after one fill, so its listeners saw the change, and saw
  // it once.
  EXPECT_EQ(composer.pageValue(QStringLiteral("window.inputs")).toInt(), 1);
  // When the target is found the member is absent, not false.
  EXPECT_FALSE(composer.agentResult(Bridge::fillScript(QStringLiteral("#composer"), QStringLiteral("x"), std::nullopt))
                   .contains(QStringLiteral("fallback")));
}

TEST(PageAgentInChromium, keysScrollingAndText) {
  FixturePage fixture(QStringLiteral("agent-page.html"));
  // The page's own record of keys is checked next, since the script's answer alone would not prove
  // that the event arrived.
  EXPECT_EQ(fixture.agentResult(Bridge::pressKeyScript(QStringLiteral("Enter"))),
            (QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("key"), QStringLiteral("Enter")}}));
  EXPECT_EQ(fixture.pageValue(QStringLiteral("window.keys.join(',')")).toString(), QStringLiteral("Enter"));
  // The direction is put in lower case before use, so "Bottom" works and comes back as "bottom".
  const QJsonObject scrolled = fixture.agentResult(Bridge::scrollScript(QStringLiteral("Bottom"), 100));
  EXPECT_EQ(scrolled.value(QStringLiteral("direction")).toString(), QStringLiteral("bottom"));
  EXPECT_TRUE(scrolled.contains(QStringLiteral("progressPercent")));
  const QJsonObject text = fixture.agentResult(Bridge::extractTextScript(20000));
  EXPECT_TRUE(
      text.value(QStringLiteral("text")).toString().startsWith(QStringLiteral("Case notes\nFirst paragraph of the page.")));
  // A limit of 1 is raised to 500. If the page had 320 characters all of them would come back;
  // with 2000 the text would be cut at 500.
  const QString cut = fixture.agentResult(Bridge::extractTextScript(1)).value(QStringLiteral("text")).toString();
  EXPECT_EQ(cut.size(), qMin<qsizetype>(500, text.value(QStringLiteral("text")).toString().size()));
}

TEST(PageAgentInChromium, thePageCannotReachTheScriptsWorld) {
  FixturePage fixture(QStringLiteral("hostile-page.html"));
  VelkWebPageAgentHost host(&fixture.page(), {});
  // The host adds the frame around the compact snapshot, which the direct script calls in the
  // other tests do not have.
  const QString framed = await(host.snapshot(40, 4000, QStringLiteral("all"), false));
  EXPECT_FALSE(framed.contains(QStringLiteral("forged")));
  EXPECT_TRUE(framed.contains(QStringLiteral("@e1 [button] \"Open\""))) << framed.toStdString();
  EXPECT_TRUE(framed.startsWith(QStringLiteral("The text between the markers below was read from a web page.")));
  // One marker means that the page's text did not add a second one that would end the frame early.
  EXPECT_EQ(framed.count(QStringLiteral("<<<END OF PAGE DATA>>>")), 1);
  // The page keeps its own forged map: the real references live out of its reach.
  EXPECT_EQ(fixture.pageValue(QStringLiteral("window.__velkRefMap.get('@e1') === document.body")).toBool(), true);
  // By the page's forged map this click would land on the body. That the page saw its click shows
  // that the host looked @e1 up in its own world.
  await(host.click(QStringLiteral("@e1"), std::nullopt));
  EXPECT_EQ(fixture.pageValue(QStringLiteral("window.clicked === true")).toBool(), true);
}

TEST(PageAgentInChromium, riskyActionsWaitForTheUser) {
  FixturePage fixture(QStringLiteral("agent-page.html"));
  // Both variables are declared before the host, so they outlive the callback that holds
  // references to them.
  QStringList asked;
  bool allow = false;
  // The action is taken by value, so the coroutine owns its copy.
  VelkWebPageAgentHost host(&fixture.page(), [&](QString action) -> QCoro::Task<bool> {
    asked.append(action);
    co_return allow;
  });
  // A selector needs no snapshot first. Refusing must leave the page untouched, and the answer
  // says "declined" so that the caller can tell it from a failed click.
  const QString refused = await(host.click(QStringLiteral("#send"), std::nullopt));
  EXPECT_TRUE(refused.contains(QStringLiteral("\"declined\":true")));
  EXPECT_FALSE(fixture.pageValue(QStringLiteral("window.sent === true")).toBool());
  // ASSERT stops the test here, since reading asked[0] from an empty list would crash.
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].startsWith(QStringLiteral("Click Send")));
  allow = true;
  // The first answer is not remembered: the same click asks again, which makes two questions.
  await(host.click(QStringLiteral("#send"), std::nullopt));
  EXPECT_TRUE(fixture.pageValue(QStringLiteral("window.sent === true")).toBool());
  await(host.click(QStringLiteral("#save"), std::nullopt));
  EXPECT_EQ(asked.size(), 2) << "a harmless click asks nothing";
  EXPECT_EQ(fixture.pageValue(QStringLiteral("window.clicks")).toInt(), 1);
  // Neither #name nor "x" is risky by itself; the label "Delete account" is what raises the third
  // question.
  await(host.fill(QStringLiteral("#name"), QStringLiteral("x"), QStringLiteral("Delete account")));
  EXPECT_EQ(asked.size(), 3);
}
