#pragma once
// What the application asks of the X server, as the server itself records it
// (its RECORD extension), on connections of the test's own: every request
// the application sends and every reply the server sends it, from the
// construction until Stop(). A request the application waits on is one the
// server replies to; a program at rest sends none.
#include <xcb/record.h>
#include <xcb/xcb.h>

#include <QDeadlineTimer>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace kelvrin::testing::x11 {

class Recording {
 public:
  // Records the client that owns `resource` (one of its windows). Started()
  // says whether the server records it.
  explicit Recording(uint32_t resource) {
    control_ = xcb_connect(nullptr, nullptr);
    data_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(control_) || xcb_connection_has_error(data_)) return;
    const xcb_query_extension_reply_t* record = xcb_get_extension_data(control_, &xcb_record_id);
    if (!record || !record->present || !xcb_get_extension_data(data_, &xcb_record_id)->present)
      return;
    context_ = xcb_generate_id(control_);
    xcb_record_range_t range{};
    range.core_requests = {1, 127};
    range.core_replies = {1, 127};
    range.ext_requests = {{128, 255}, {0, 0xffff}};
    range.ext_replies = {{128, 255}, {0, 0xffff}};
    xcb_record_client_spec_t client = resource;
    if (xcb_generic_error_t* error = xcb_request_check(
            control_,
            xcb_record_create_context_checked(control_, context_, 0, 1, 1, &client, &range))) {
      std::free(error);
      context_ = 0;
      return;
    }
    reader_ = std::thread([this] { Read(); });
    // Recording once the server says so, within a minute.
    const QDeadlineTimer cap(60000);
    while (!started_ && !ended_ && !cap.hasExpired()) std::this_thread::yield();
  }
  ~Recording() {
    Stop();
    if (control_) xcb_disconnect(control_);
    if (data_) xcb_disconnect(data_);
  }
  bool Started() const { return started_; }

  // Ends the recording; what was recorded is then in `requests` and
  // `replies`.
  void Stop() {
    if (!context_) return;
    xcb_record_disable_context(control_, context_);
    xcb_flush(control_);
    if (reader_.joinable()) reader_.join();
    xcb_record_free_context(control_, context_);
    xcb_flush(control_);
    context_ = 0;
  }

  // The major opcode of each request, in order, and how many replies the
  // server sent.
  std::vector<uint8_t> requests;
  int replies = 0;

  // The requests as their opcodes, for a failure's message.
  std::string Opcodes() const {
    std::string s;
    for (uint8_t op : requests) s += std::to_string(op) + " ";
    return s;
  }

 private:
  // The categories of what the server hands the recording.
  enum Category : uint8_t { kFromServer = 0, kFromClient = 1, kStartOfData = 4, kEndOfData = 5 };
  void Read() {
    const xcb_record_enable_context_cookie_t cookie = xcb_record_enable_context(data_, context_);
    xcb_flush(data_);
    while (xcb_record_enable_context_reply_t* reply =
               xcb_record_enable_context_reply(data_, cookie, nullptr)) {
      const uint8_t category = reply->category;
      const uint8_t* bytes = xcb_record_enable_context_data(reply);
      const int length = xcb_record_enable_context_data_length(reply);
      if (category == kFromClient) Requests(bytes, length);
      if (category == kFromServer) Replies(bytes, length);
      std::free(reply);
      if (category == kStartOfData) started_ = true;
      if (category == kEndOfData) break;
    }
    ended_ = true;
  }
  // Several requests may come in one piece: each is its opcode, then its
  // length in words (0: the big-requests length follows).
  void Requests(const uint8_t* bytes, int length) {
    for (int at = 0; at + 4 <= length;) {
      requests.push_back(bytes[at]);
      uint32_t words = bytes[at + 2] | (bytes[at + 3] << 8);
      if (words == 0 && at + 8 <= length)
        words = bytes[at + 4] | (bytes[at + 5] << 8) | (bytes[at + 6] << 16) |
                (static_cast<uint32_t>(bytes[at + 7]) << 24);
      if (words == 0) break;
      at += static_cast<int>(words * 4);
    }
  }
  // A reply is 32 bytes and its length in words beyond them.
  void Replies(const uint8_t* bytes, int length) {
    for (int at = 0; at + 32 <= length;) {
      if (bytes[at] == 1) ++replies;
      const uint32_t extra = bytes[at] == 1
                                 ? (bytes[at + 4] | (bytes[at + 5] << 8) | (bytes[at + 6] << 16) |
                                    (static_cast<uint32_t>(bytes[at + 7]) << 24))
                                 : 0;
      at += static_cast<int>(32 + extra * 4);
    }
  }

  xcb_connection_t* control_ = nullptr;
  xcb_connection_t* data_ = nullptr;
  uint32_t context_ = 0;
  std::thread reader_;
  std::atomic<bool> started_{false};
  std::atomic<bool> ended_{false};
};

}  // namespace kelvrin::testing::x11
