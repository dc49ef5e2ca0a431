// A small HTTP/1.1 server on 127.0.0.1 for window tests: answers the cross-origin calls a
// Tervala server answers (preflight, a bearer-authenticated JSON read, an event stream) and a
// body sent in two parts, the second only once the page has acknowledged the first. "/" is a
// plain page of its own, standing for whatever else listens on the loopback address.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tervala::testing {

class loopback_server {
 public:
  /// Listens on `port`, or on a free one when 0; throws when it cannot.
  explicit loopback_server(int port = 0);
  ~loopback_server();
  loopback_server(const loopback_server&) = delete;
  loopback_server& operator=(const loopback_server&) = delete;

  /// "http://127.0.0.1:<port>".
  std::string origin() const;
  int preflights() const { return m_preflights; }
  /// How often "/" was asked for.
  int pages() const { return m_pages; }
  /// Answers `method` requests for `path` (its query ignored) with the JSON text `body`.
  void answer(const std::string& method, const std::string& path, std::string body);

 private:
  void accept_loop();
  void serve(int fd);

  int m_listen = -1;
  int m_port = 0;
  std::atomic<bool> m_stopping{false};
  std::atomic<int> m_preflights{0};
  std::atomic<int> m_pages{0};
  std::mutex m_mutex;
  std::condition_variable m_acked;
  bool m_ack = false;
  std::map<std::string, std::string> m_answers;  // "GET /path" -> JSON, under m_mutex
  std::thread m_acceptor;
  std::vector<std::thread> m_connections;
};

}  // namespace tervala::testing
