import { describe, expect, it } from "vitest";
import { scrubCredentials, sourcePage, withoutCredentials } from "./repository-address";

describe("repository address forms", () => {
  it.each([
    // address, as shown and posted back, its source page
    ["https://u:tok@h/r.git", "https://h/r.git", "https://h/r"],
    ["https://ghp_token@github.com/team/shop.git", "https://github.com/team/shop.git", "https://github.com/team/shop"],
    // a password holding "@": everything up to the last "@" of the authority goes
    ["https://deploy:p@ss@git.internal/repo.git", "https://git.internal/repo.git", "https://git.internal/repo"],
    ["svn+ssh://deploy:p@ss@git.internal/repo", "svn+ssh://deploy@git.internal/repo", null],
    ["git@h:o/r.git", "git@h:o/r.git", "https://h/o/r"],
    ["deploy:secret@h:o/r.git", "deploy@h:o/r.git", null],
    ["ssh://git@h:22/x", "ssh://git@h:22/x", "https://h/x"],
    ["ssh://git:pw@h/x.git", "ssh://git@h/x.git", "https://h/x"],
    // a token in the query is a credential too; an address with a query has no source page
    ["https://h/r.git?token=abc", "https://h/r.git", null],
    ["https://h/r.git#readme", "https://h/r.git", null],
    ["javascript:alert(1)", "javascript:alert(1)", null],
    ["file:///etc/passwd", "file:///etc/passwd", null],
    ["file://u:pw@host/share/r.git", "file://host/share/r.git", null],
    ["/srv/api", "/srv/api", null],
    ["", "", null],
  ])("%s", (address, shown, page) => {
    expect(withoutCredentials(address)).toBe(shown);
    expect(sourcePage(address)).toBe(page);
  });

  it("writes the addresses inside a prompt without credentials and leaves the rest of the text", () => {
    const prompt = "服务：api（https://x-access-token:ghs_9f@github.com/team/api.git），镜像 ssh://git:pw@h/x 与 https://h/r?token=abc。邮件 ops@example.com";
    expect(scrubCredentials(prompt)).toBe("服务：api（https://github.com/team/api.git），镜像 ssh://git@h/x 与 https://h/r。邮件 ops@example.com");
  });
});
