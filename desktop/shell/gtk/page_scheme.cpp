/*
 * Answers requests for the page scheme from the files embedded in the shell. Registration hands
 * WebKit a callback with the shell as its data; for each request the callback checks the address,
 * looks up the file and sends either its bytes or a 404 through one shared response builder. The
 * shell is passed as a bare pointer, so it must outlive the context's use of the scheme.
 */
#include "page_scheme.h"

#include <string>

#include "mime_types.h"

namespace tervala {

namespace {

void respond(WebKitURISchemeRequest* request, std::string_view body, int status, const char* reason,
             std::string_view content_type) {
  // The stream borrows the bytes without copying them and has no free function, so `body` must
  // outlive the response; callers pass a literal or a file's data.
  GInputStream* stream =
      g_memory_input_stream_new_from_data(body.data(), static_cast<gssize>(body.size()), nullptr);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(body.size()));
  webkit_uri_scheme_response_set_status(response, status, reason);
  const std::string full(content_type);
  // "text/css; charset=utf-8" becomes "text/css"; without a semicolon, find gives npos and the
  // whole string is kept.
  const std::string bare = full.substr(0, full.find(';'));
  webkit_uri_scheme_response_set_content_type(response, bare.c_str());
  // The content type alone only drives rendering; fetch() reads the headers object.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", full.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  // The response takes ownership of the headers, so they are not released below, unlike the
  // response and the stream.
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

void on_request(WebKitURISchemeRequest* request, gpointer data) {
  auto& shell = *static_cast<gtk_shell*>(data);
  const embedded_file* file = nullptr;
  if (GUri* uri = g_uri_parse(webkit_uri_scheme_request_get_uri(request),
                              static_cast<GUriFlags>(G_URI_FLAGS_ENCODED), nullptr)) {
    const char* host = g_uri_get_host(uri);
    // The host must match exactly, with no port (-1 means none was given) and no user info;
    // otherwise `file` stays null and the answer is 404.
    if (host && std::string_view(host) == page_host && g_uri_get_port(uri) == -1 &&
        !g_uri_get_userinfo(uri)) {
      file = find_page_file(shell.page_files(), g_uri_get_path(uri));
    }
    g_uri_unref(uri);
  }
  if (!file) {
    respond(request, "Not Found", 404, "Not Found", "text/plain; charset=utf-8");
    return;
  }
  respond(request, file->data, 200, "OK", mime_type_for(file->path));
}

}  // namespace

void register_page_scheme(WebKitWebContext* context, gtk_shell& shell) {
  const std::string scheme(page_scheme);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), on_request, &shell, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace tervala
