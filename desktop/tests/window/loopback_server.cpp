/*
 * Accepts connections on a loopback socket and answers one HTTP request on each, in a thread of
 * its own. The constructor binds the socket and starts the accept loop, which hands every accepted
 * descriptor to a thread that parses the request head, picks a reply by method and path, and
 * closes the connection. The registered answers, the acknowledgement flag and the thread list are
 * guarded by one mutex, while the counters and the stop flag are atomic. Replies held back wait on
 * a condition variable, which the destructor also signals so that its joins can finish.
 */
#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>

namespace tervala::testing {

namespace {

// One send may take only part of the text, so this loops until all of it is handed over.
// MSG_NOSIGNAL turns a connection closed by the page into an error return instead of a SIGPIPE
// that would end the test process; the rest is then dropped.
void send_all(int fd, const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    const auto n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

struct request {
  std::string method, path;
  std::map<std::string, std::string> headers;  // lower-case names
};

// Reads up to the blank line that ends the headers, however the bytes are split over recv calls.
// False means the peer closed or failed before that. A request body is not interpreted.
bool read_request(int fd, request& out) {
  std::string data;
  char buffer[4096];
  while (data.find("\r\n\r\n") == std::string::npos) {
    const auto n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  const auto line_end = data.find("\r\n");
  const std::string line = data.substr(0, line_end);
  // For "GET /api/ping HTTP/1.1" the spaces are at 3 and 13, so the path is the 9 characters from
  // 4.
  const auto sp1 = line.find(' ');
  const auto sp2 = line.find(' ', sp1 + 1);
  out.method = line.substr(0, sp1);
  out.path = line.substr(sp1 + 1, sp2 - sp1 - 1);
  std::size_t at = line_end + 2;
  while (true) {
    const auto end = data.find("\r\n", at);
    // An empty line, where end equals at, closes the header block.
    if (end == std::string::npos || end == at) break;
    const std::string header = data.substr(at, end - at);
    const auto colon = header.find(':');
    std::string name = header.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string value = header.substr(colon + 1);
    value.erase(0, value.find_first_not_of(' '));
    // A repeated header keeps its last value.
    out.headers[name] = value;
    at = end + 2;
  }
  return true;
}

std::string json_string(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out + "\"";
}

}  // namespace

loopback_server::loopback_server(int port) {
  m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
  const int reuse = 1;
  ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(m_listen, 16) != 0 ||
      ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // Saved first, since close may overwrite errno.
    const int error = errno;
    ::close(m_listen);
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " +
                             std::strerror(error));
  }
  // With port 0 the system picks the port, so the real one is read back from the bound socket.
  m_port = ntohs(address.sin_port);
  m_acceptor = std::thread([this] { accept_loop(); });
}

loopback_server::~loopback_server() {
  m_stopping = true;
  {
    std::lock_guard lock(m_mutex);
    // Set under the mutex so that a waiter cannot check its condition, miss the notification and
    // then sleep on.
    m_ack = true;
  }
  m_acked.notify_all();
  ::shutdown(m_listen, SHUT_RDWR);
  ::close(m_listen);
  // The acceptor is joined first: it alone appends to m_connections, so the list can then be
  // walked without the lock.
  m_acceptor.join();
  for (auto& t : m_connections) t.join();
}

// Registering the same method and path again replaces the body; requests look it up as they
// arrive, so this may be called while the server runs.
void loopback_server::answer(const std::string& method, const std::string& path, std::string body) {
  std::lock_guard lock(m_mutex);
  m_answers[method + " " + path] = std::move(body);
}

std::string loopback_server::origin() const {
  return "http://127.0.0.1:" + std::to_string(m_port);
}

void loopback_server::accept_loop() {
  while (!m_stopping) {
    const int fd = ::accept(m_listen, nullptr, nullptr);
    // Shutting down the listening socket makes accept fail, which ends the loop.
    if (fd < 0) return;
    std::lock_guard lock(m_mutex);
    m_connections.emplace_back([this, fd] {
      serve(fd);
      ::close(fd);
    });
  }
}

void loopback_server::serve(int fd) {
  request r;
  if (!read_request(fd, r)) return;
  const std::string origin = r.headers.count("origin") ? r.headers["origin"] : "*";
  const std::string cors = "Access-Control-Allow-Origin: " + origin + "\r\n";
  // Handled before any path is compared, so a preflight for any path is counted and gets the same
  // reply.
  if (r.method == "OPTIONS") {
    ++m_preflights;
    send_all(fd, "HTTP/1.1 204 No Content\r\n" + cors +
                     "Access-Control-Allow-Headers: authorization, content-type\r\n"
                     "Access-Control-Allow-Methods: GET, POST\r\nContent-Length: 0\r\n"
                     "Connection: close\r\n\r\n");
    return;
  }
  // The only reply without the CORS header.
  if (r.path == "/") {
    ++m_pages;
    const std::string body =
        "<!doctype html><html><head><title>Elsewhere</title></head><body>elsewhere</body></html>";
    send_all(fd, "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                     std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    return;
  }
  if (r.path == "/api/ping") {
    const std::string body =
        "{\"app\":\"tervala\",\"authorization\":" + json_string(r.headers["authorization"]) +
        ",\"origin\":" + json_string(origin) + "}";
    send_all(fd, "HTTP/1.1 200 OK\r\n" + cors +
                     "Content-Type: application/json\r\nContent-Length: " +
                     std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    return;
  }
  if (r.path == "/api/stream") {
    send_all(fd, "HTTP/1.1 200 OK\r\n" + cors +
                     "Content-Type: text/event-stream\r\nCache-Control: no-cache\r\n"
                     "Connection: close\r\n\r\n");
    for (int i = 1; i <= 2; ++i) {
      send_all(fd, "data: {\"type\":\"tick\",\"data\":" + std::to_string(i) + "}\n\n");
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Without a Content-Length the body ends when the connection closes, so the stream is held
    // open until the destructor runs or 20 seconds pass. An acknowledgement wakes this wait too,
    // but the condition sends it back to sleep.
    std::unique_lock lock(m_mutex);
    m_acked.wait_for(lock, std::chrono::seconds(20), [this] { return m_stopping.load(); });
    return;
  }
  if (r.path == "/api/parts") {
    send_all(fd, "HTTP/1.1 200 OK\r\n" + cors +
                     "Content-Type: text/plain\r\nConnection: close\r\n\r\nfirst\n");
    // The rest only once the page has read the first part: a buffered body never completes.
    std::unique_lock lock(m_mutex);
    // m_ack is never reset: after one acknowledgement, later requests get both parts at once.
    m_acked.wait_for(lock, std::chrono::seconds(20), [this] { return m_ack; });
    lock.unlock();
    send_all(fd, "second\n");
    return;
  }
  if (r.path == "/api/ack") {
    {
      std::lock_guard lock(m_mutex);
      m_ack = true;
    }
    m_acked.notify_all();
    send_all(fd, "HTTP/1.1 204 No Content\r\n" + cors +
                     "Content-Length: 0\r\nConnection: close\r\n\r\n");
    return;
  }
  std::string answer;
  {
    std::lock_guard lock(m_mutex);
    // "GET /items?page=2" is looked up as "GET /items"; without a query, find gives npos and the
    // whole path is kept. The fixed routes above compare the full path and take precedence.
    auto it = m_answers.find(r.method + " " + r.path.substr(0, r.path.find('?')));
    if (it != m_answers.end()) answer = it->second;
  }
  // An empty registered body counts as no answer and falls through to the 404.
  if (!answer.empty()) {
    send_all(fd, "HTTP/1.1 200 OK\r\n" + cors +
                     "Content-Type: application/json\r\nContent-Length: " +
                     std::to_string(answer.size()) + "\r\nConnection: close\r\n\r\n" + answer);
    return;
  }
  send_all(fd,
           "HTTP/1.1 404 Not Found\r\n" + cors + "Content-Length: 0\r\nConnection: close\r\n\r\n");
}

}  // namespace tervala::testing
