// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/language/VelkLanguagePicker.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Shows the entries of VelkLanguagePickerState in a combo box, with a divider after the system
// entry, and turns a picked row back into a choice. Because of the divider, rows and entries are
// numbered differently: entry 0 is row 0, but entry 1 is row 2. rebuild and choose both depend on
// that shift. The list is refilled when the language is set, when the widget shows and when the
// state's flag changes, so the marked row follows m_language and the flag.
constexpr int minimumUntitledWidth = 190;
constexpr int maximumUntitledWidth = 260;
constexpr int systemIndex = 0;
// Entry i > 0 of the state's list sits one row lower, after the divider.
constexpr int dividerRows = 1;

}

VelkLanguagePicker::VelkLanguagePicker(const QString &title, VelkLanguage language, bool showTitle,
                                       std::function<void(VelkLanguage)> onSelect, QWidget *parent)
    : QWidget(parent), m_title(title.isEmpty() ? velkText(QStringLiteral("Language"), QStringLiteral("Dil"), language) : title),
      m_language(language), m_onSelect(std::move(onSelect)), m_state(new VelkLanguagePickerState(this)),
      m_combo(new QComboBox(this)) {
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  if (showTitle) {
    m_label = new QLabel(m_title, this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setBuddy(m_combo);
    // The kit's forms sit on the dark glass ground.
    QPalette light = m_label->palette();
    light.setColor(QPalette::WindowText, VelkGlassTokens::textPrimary());
    m_label->setPalette(light);
    row->addWidget(m_label);
  } else {
    // Without a label nothing else names the combo box to a screen reader.
    m_combo->setAccessibleName(m_title);
    m_combo->setMinimumWidth(minimumUntitledWidth);
    m_combo->setMaximumWidth(maximumUntitledWidth);
  }
  row->addWidget(m_combo);
  m_combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // activated comes from the user's choice and not from setCurrentIndex, so refilling the list
  // cannot be taken for a choice.
  connect(m_combo, &QComboBox::activated, this, [this](int index) { choose(index); });
  connect(m_state, &VelkLanguagePickerState::followingSystemChanged, this, [this] { rebuild(); });
  rebuild();
}

void VelkLanguagePicker::setLanguage(VelkLanguage language) {
  m_language = language;
  rebuild();
}

void VelkLanguagePicker::showEvent(QShowEvent *event) {
  m_state->syncFromDefaults();
  rebuild();
  QWidget::showEvent(event);
}

void VelkLanguagePicker::rebuild() {
  const QList<VelkLanguagePickerEntry> entries = VelkLanguagePickerState::entries(m_language);
  const VelkLanguageSelection selected = m_state->selection(m_language);
  // Clearing and refilling moves the current index several times; listeners on the exposed combo
  // box should not hear of those steps.
  const QSignalBlocker blocker(m_combo);
  m_combo->clear();
  for (int i = 0; i < entries.size(); ++i) {
    m_combo->addItem(entries[i].text);
    if (entries[i].selection == selected) {
      // The row just added is count() - 1; i would be one short after the divider.
      m_combo->setCurrentIndex(m_combo->count() - 1);
    }
    if (i == systemIndex) {
      m_combo->insertSeparator(m_combo->count());
    }
  }
}

void VelkLanguagePicker::choose(int index) {
  if (index == systemIndex) {
    m_state->chooseSystem(m_onSelect);
    return;
  }
  const int entry = index - dividerRows;
  const QList<VelkLanguagePickerEntry> entries = VelkLanguagePickerState::entries(m_language);
  // Row 1, the divider, gives entry 0 and is ignored, as is a row past the end of the list.
  if (entry <= 0 || entry >= entries.size()) {
    return;
  }
  const VelkLanguage language = *entries[entry].selection.language();
  // Set before the state is told: a changed flag rebuilds the list at once, and the old language
  // would then be marked.
  m_language = language;
  m_state->chooseLanguage(language, m_onSelect);
  // Going from one explicit language to another leaves the flag as it was, so no signal has
  // rebuilt the list.
  rebuild();
}
