import { describe, expect, it } from "vitest";
import { repositoryAddress } from "./repository-address";

describe("repository address: the web link and the text shown", () => {
  it.each([
    // the short SSH form and the ssh scheme of the user git: https of the same host and path, without .git
    ["git@github.com:team/shop.git", "https://github.com/team/shop", "github.com:team/shop.git"],
    ["git@h:o/r.git", "https://h/o/r", "h:o/r.git"],
    ["git@git.example.com:ops/api.git/", "https://git.example.com/ops/api", "git.example.com:ops/api.git/"],
    ["ssh://git@github.com/team/shop.git", "https://github.com/team/shop", "ssh://github.com/team/shop.git"],
    ["ssh://github.com/team/shop", "https://github.com/team/shop", "ssh://github.com/team/shop"],
    // an ssh port is no web port
    ["ssh://git@h:22/x", "https://h/x", "ssh://h:22/x"],
    ["https://github.com/team/shop.git", "https://github.com/team/shop", "https://github.com/team/shop.git"],
    ["HTTP://Git.Example.com:8080/team/shop/", "http://git.example.com:8080/team/shop/", "HTTP://Git.Example.com:8080/team/shop/"],
    ["  https://github.com  ", "https://github.com", "https://github.com"],
    // a user name or password in the address: no link, and the text drops all of it, up to the authority's last "@"
    ["https://u:tok@h/r.git", null, "https://h/r.git"],
    ["svn+ssh://deploy:p@ss@git.internal/repo", null, "svn+ssh://git.internal/repo"],
    ["https://a:b@c@d@git.example.com/team/shop", null, "https://git.example.com/team/shop"],
    ["https://ghp_secret@github.com/team/shop@v2", null, "https://github.com/team/shop@v2"],
    ["ssh://deploy@git.example.com/team/shop", null, "ssh://git.example.com/team/shop"],
    ["deploy:p@ss@git.internal:ops/api.git", null, "git.internal:ops/api.git"],
    // a password holding "/", "?" or "#" written as it is: the address no longer parses, and still nothing of it shows
    ["https://ci:p/ss@github.com/team/shop", null, "https://github.com/team/shop"],
    ["https://ci:p#ss@github.com/team/shop", null, "https://github.com/team/shop"],
    ["https://ci:p?ss@github.com/team/shop", null, "https://github.com/team/shop"],
    ["https://[2001:db8::1]:8443/team/shop@v2", "https://[2001:db8::1]:8443/team/shop@v2", "https://[2001:db8::1]:8443/team/shop@v2"],
    // a token in the query or fragment: no link, and not shown
    ["https://github.com/team/shop.git?token=ghp_secret", null, "https://github.com/team/shop.git"],
    ["https://github.com/team/shop#access_token=x", null, "https://github.com/team/shop"],
    ["ssh://git:pw@github.com/team/shop?x=1", null, "ssh://github.com/team/shop"],
    // schemes that are no web page are shown as text only
    ["javascript:alert(1)", null, "javascript:alert(1)"],
    ["JavaScript://github.com/%0aalert(1)", null, "JavaScript://github.com/%0aalert(1)"],
    ["data:text/html,<script>alert(1)</script>", null, "data:text/html,<script>alert(1)</script>"],
    ["file:///etc/passwd", null, "file:///etc/passwd"],
    ["file://u:p@host/share/repo", null, "file://host/share/repo"],
    ["ftp://github.com/team/shop", null, "ftp://github.com/team/shop"],
    ["http://[::1", null, "http://[::1"],
    ["github.com:team/shop", null, "github.com:team/shop"],
    ["/srv/repos/shop", null, "/srv/repos/shop"],
    ["", null, ""],
    [null, null, ""],
    [42, null, ""],
    [{ url: "https://github.com" }, null, ""],
  ])("%j → link %j, text %j", (address, web, text) => {
    expect(repositoryAddress(address)).toEqual({ web, text });
  });
});
