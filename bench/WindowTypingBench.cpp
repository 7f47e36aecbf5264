// SPDX-License-Identifier: LicenseRef-Proprietary
// Typing as the user sees it: keys pressed through the X server into the real studio window
// showing the 20,000-paragraph document, seven a second, and for each key the time until the
// screen shows it, read back from the X server on a thread of its own; in the middle of the
// document and at its end, after its last table, where a lawyer adds lines. Needs an X display:
// run the benchmarks under xvfb-run; without one the benchmark is skipped.
#include "app/editor/UDFEditorWebView.h"
#include "bench/BenchCorpus.h"
#include "bench/BenchHeartbeat.h"
#include "bench/BenchStudio.h"
#include "bench/BenchWebPages.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QWebEnginePage>

#include <benchmark/benchmark.h>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kKeys = 42;
constexpr auto kKeyInterval = std::chrono::milliseconds(143); // seven keys a second
constexpr auto kPixelTimeout = std::chrono::milliseconds(3000);
constexpr double kTargetP95Ms = 50;
// The X key symbols of the keys pressed besides letters.
constexpr std::uint32_t kEndKey = 0xff57;
constexpr std::uint32_t kLeftControlKey = 0xffe3;

// A rectangle of the screen, in the root window's pixels.
struct Band {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// A second X client: presses keys through XTEST and reads the screen back.
class ScreenClient {
public:
  ScreenClient() : m_connection(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(m_connection) == 0) {
      m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
      m_symbols = xcb_key_symbols_alloc(m_connection);
    }
  }
  ~ScreenClient() {
    if (m_symbols != nullptr) {
      xcb_key_symbols_free(m_symbols);
    }
    xcb_disconnect(m_connection);
  }
  ScreenClient(const ScreenClient &) = delete;
  ScreenClient &operator=(const ScreenClient &) = delete;

  bool connected() const { return m_symbols != nullptr; }

  // A click at (x, y) of the screen: gives the window under it the keyboard, as a user's
  // click does (there is no window manager to do it).
  void click(int x, int y) {
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, std::int16_t(x), std::int16_t(y), 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    xcb_flush(m_connection);
  }

  void press(std::uint32_t keysym) {
    const std::uint8_t code = keycode(keysym);
    xcb_test_fake_input(m_connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    xcb_flush(m_connection);
  }

  // `keysym` pressed with Control held.
  void pressWithControl(std::uint32_t keysym) {
    const std::uint8_t control = keycode(kLeftControlKey);
    xcb_test_fake_input(m_connection, XCB_KEY_PRESS, control, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    press(keysym);
    xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, control, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    xcb_flush(m_connection);
  }

  // The band's pixels as the screen shows them now.
  std::vector<std::uint8_t> read(const Band &band) {
    const xcb_get_image_cookie_t cookie = xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, std::int16_t(band.x),
                                                        std::int16_t(band.y), std::uint16_t(band.width),
                                                        std::uint16_t(band.height), ~0u);
    xcb_get_image_reply_t *reply = xcb_get_image_reply(m_connection, cookie, nullptr);
    std::vector<std::uint8_t> pixels;
    if (reply != nullptr) {
      const std::uint8_t *data = xcb_get_image_data(reply);
      pixels.assign(data, data + xcb_get_image_data_length(reply));
      std::free(reply);
    }
    return pixels;
  }

private:
  std::uint8_t keycode(std::uint32_t keysym) {
    xcb_keycode_t *codes = xcb_key_symbols_get_keycode(m_symbols, keysym);
    const std::uint8_t code = codes != nullptr ? codes[0] : 0;
    std::free(codes);
    return code;
  }

  xcb_connection_t *m_connection;
  xcb_window_t m_root = 0;
  xcb_key_symbols_t *m_symbols = nullptr;
};

// Whether the text changed between two reads of the band: pixels differ in at least three
// columns (a blinking caret changes one or two).
bool textChanged(const std::vector<std::uint8_t> &before, const std::vector<std::uint8_t> &after, int width) {
  if (before.size() != after.size() || before.empty() || width <= 0) {
    return false;
  }
  constexpr std::size_t bytesPerPixel = 4; // 24- and 32-bit screens both store four bytes a pixel
  const std::size_t stride = std::size_t(width) * bytesPerPixel;
  std::vector<bool> columns(std::size_t(width), false);
  int changed = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] != after[i]) {
      const std::size_t column = (i % stride) / bytesPerPixel;
      if (!columns[column]) {
        columns[column] = true;
        if (++changed >= 3) {
          return true;
        }
      }
    }
  }
  return false;
}

// Where the keys are typed: in the middle paragraph, reached with a click on it (which gives the
// window the keyboard), or at the end of the last line, reached with Control+End.
enum class Place { middle, end };

// Types kKeys letters at seven a second; per key the milliseconds from the key to the screen
// showing it (nothing when it never showed within kPixelTimeout).
std::vector<std::optional<double>> typeAndWatch(const Band &band, Place place) {
  using Clock = std::chrono::steady_clock;
  ScreenClient client;
  std::vector<std::optional<double>> latencies;
  if (!client.connected()) {
    return latencies;
  }
  if (place == Place::middle) {
    client.click(band.x + band.width / 3, band.y + band.height / 2);
  } else {
    client.pressWithControl(kEndKey);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  Clock::time_point next = Clock::now();
  for (int i = 0; i < kKeys; ++i) {
    std::this_thread::sleep_until(next);
    const std::vector<std::uint8_t> before = client.read(band);
    const Clock::time_point pressed = Clock::now();
    client.press(std::uint32_t('a' + i % 26));
    std::optional<double> latency;
    while (Clock::now() - pressed < kPixelTimeout) {
      if (textChanged(before, client.read(band), band.width)) {
        latency = std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
        break;
      }
    }
    latencies.push_back(latency);
    next = std::max(pressed + kKeyInterval, Clock::now());
  }
  return latencies;
}

double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) {
    return 0;
  }
  std::sort(values.begin(), values.end());
  const std::size_t index = std::min(values.size() - 1, std::size_t(fraction * double(values.size())));
  return values[index];
}

// The keys typed at one place, as the screen showed them.
struct Typed {
  std::vector<double> seen;
  int missed = 0;
  double stall = 0;

  double p95() const { return missed > 0 ? double(kPixelTimeout.count()) : percentile(seen, 0.95); }
};

// Puts the caret at `place` (by script, so that its line is known) and types there, reading the
// lines around the caret back from the screen.
std::optional<Typed> typeAt(UDFEditorWebView &view, Place place) {
  const QString zone = QStringLiteral("#udf-body-zone");
  const std::optional<BenchWebPages::CaretLine> caret = place == Place::middle
                                                            ? BenchWebPages::putCaretIntoMiddle(*view.page(), zone)
                                                            : BenchWebPages::putCaretAtEnd(*view.page(), zone);
  if (!caret) {
    return std::nullopt;
  }
  BenchWebPages::pause(1500);
  const int lineHeight = std::max(8, int(caret->height));
  const QPoint topLeft = view.mapToGlobal(QPoint(0, 0));
  Band band;
  band.x = topLeft.x();
  band.width = view.width();
  band.y = std::max(topLeft.y(), topLeft.y() + int(caret->top) - 2 * lineHeight);
  band.height = std::min(6 * lineHeight, topLeft.y() + view.height() - band.y);

  BenchHeartbeat heartbeat;
  std::atomic<bool> done = false;
  std::vector<std::optional<double>> latencies;
  heartbeat.start();
  std::thread typist([&] {
    latencies = typeAndWatch(band, place);
    done = true;
  });
  BenchWebPages::waitUntil([&] { return done.load(); }, 600'000);
  typist.join();
  heartbeat.stop();
  Typed typed;
  typed.stall = heartbeat.longestGapMs();
  for (const std::optional<double> &latency : latencies) {
    if (latency) {
      typed.seen.push_back(*latency);
    } else {
      ++typed.missed;
    }
  }
  return typed;
}

void BM_WindowKeyToPixelTwentyThousandParagraphs(benchmark::State &state) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    state.SkipWithError("needs an X display: run the benchmarks under xvfb-run");
    return;
  }
  // The caret stays drawn, so that only typing changes the screen.
  QGuiApplication::styleHints()->setCursorFlashTime(0);
  BenchStudio studio;
  const QString file = studio.path(QStringLiteral("uzun.udf"));
  if (!studio.writeDocument(BenchCorpus::largeDocument(), file) ||
      !studio.finishWithPageLoaded(studio.model().openSingleFile(file), 600'000)) {
    state.SkipWithError("the document did not open");
    return;
  }
  UDFStudioWindow &window = studio.window();
  window.activateWindow();
  UDFEditorWebView *view = window.editorView();
  view->setFocus();

  std::optional<Typed> middle;
  std::optional<Typed> end;
  for (auto _ : state) {
    middle = typeAt(*view, Place::middle);
    end = middle ? typeAt(*view, Place::end) : std::nullopt;
    if (middle && end) {
      state.SetIterationTime(std::max(percentile(middle->seen, 0.5), percentile(end->seen, 0.5)) / 1e3);
    }
  }
  if (!middle || !end) {
    state.SkipWithError("the page holds no paragraph");
    return;
  }
  if (middle->seen.empty() || end->seen.empty()) {
    state.SkipWithError("no key reached the screen");
    return;
  }
  const auto report = [&state](const std::string &prefix, const Typed &typed) {
    state.counters[prefix + "p50_ms"] = percentile(typed.seen, 0.5);
    state.counters[prefix + "p95_ms"] = typed.p95();
    state.counters[prefix + "max_ms"] = *std::max_element(typed.seen.begin(), typed.seen.end());
    state.counters[prefix + "missed"] = typed.missed;
    state.counters[prefix + "stall_ms"] = typed.stall;
  };
  report("", *middle);
  report("end_", *end);
  state.counters["target_p95_ms"] = kTargetP95Ms;
  state.counters["met"] = middle->p95() <= kTargetP95Ms && end->p95() <= kTargetP95Ms ? 1 : 0;
}
BENCHMARK(BM_WindowKeyToPixelTwentyThousandParagraphs)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}
