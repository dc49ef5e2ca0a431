import { describe, expect, it } from "vitest";
import { repositoryWebUrl } from "./repository-url";

describe("repository address to web address", () => {
  it.each([
    // the short SSH form ending in .git: the same host and path over https, without .git
    ["git@github.com:team/shop.git", "https://github.com/team/shop"],
    ["deploy@git.example.com:ops/api.git/", "https://git.example.com/ops/api"],
    ["ssh://git@github.com/team/shop.git", "https://github.com/team/shop"],
    // an ssh port is no web port
    ["ssh://git@git.example.com:2222/team/shop.git", "https://git.example.com/team/shop"],
    ["ssh://github.com/team/shop", "https://github.com/team/shop"],
    ["https://github.com/team/shop.git", "https://github.com/team/shop"],
    ["HTTP://Git.Example.com:8080/team/shop/", "http://git.example.com:8080/team/shop/"],
    ["https://github.com", "https://github.com"],
    // credentials, query and fragment never reach the link
    ["https://user:secret@github.com/team/shop.git", "https://github.com/team/shop"],
    ["https://token@github.com/team/shop?ref=main#readme", "https://github.com/team/shop"],
    ["ssh://git:pw@github.com/team/shop?x=1", "https://github.com/team/shop"],
  ])("%s → %s", (address, url) => {
    expect(repositoryWebUrl(address)).toBe(url);
  });

  it.each([
    "javascript:alert(1)",
    "JavaScript://github.com/%0aalert(1)",
    "data:text/html,<script>alert(1)</script>",
    "http://[::1",
    "ftp://github.com/team/shop",
    "file:///etc/passwd",
    "github.com:team/shop",
    "/srv/repos/shop",
    "",
    "   ",
    null,
    42,
  ])("gives no link for %j", (address) => {
    expect(repositoryWebUrl(address)).toBeNull();
  });
});
