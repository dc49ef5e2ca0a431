import { describe, expect, it } from "vitest";
import { repositoryAddress, scrubCredentials } from "../core/format";
import { storableAddress } from "./repository-address";

describe("repository address forms on the delivery tab", () => {
  it.each([
    // address, as the bind form holds and posts it, as shown, its source page
    ["https://u:tok@h/r.git", "https://h/r.git", "https://h/r.git", null],
    ["https://deploy:p@ss@git.internal/repo.git", "https://git.internal/repo.git", "https://git.internal/repo.git", null],
    ["git@h:o/r.git", "git@h:o/r.git", "h:o/r.git", "https://h/o/r"],
    ["deploy:secret@h:o/r.git", "deploy@h:o/r.git", "h:o/r.git", null],
    ["ssh://git@h:22/x", "ssh://git@h:22/x", "ssh://h:22/x", "https://h/x"],
    ["svn+ssh://deploy:p@ss@git.internal/repo", "svn+ssh://deploy@git.internal/repo", "svn+ssh://git.internal/repo", null],
    ["https://h/r.git", "https://h/r.git", "https://h/r.git", "https://h/r"],
    ["https://h/r.git?token=abc", "https://h/r.git", "https://h/r.git", null],
    ["https://h/r.git#readme", "https://h/r.git", "https://h/r.git", null],
    ["javascript:alert(1)", "javascript:alert(1)", "javascript:alert(1)", null],
    ["file:///etc/passwd", "file:///etc/passwd", "file:///etc/passwd", null],
    ["file://u:pw@host/share/r.git", "file://host/share/r.git", "file://host/share/r.git", null],
    ["/srv/api", "/srv/api", "/srv/api", null],
  ])("%s", (address, stored, shown, page) => {
    expect(storableAddress(address)).toBe(stored);
    // the stored form never brings a secret back into what is shown
    expect(repositoryAddress(stored).text).toBe(shown);
    expect(repositoryAddress(address)).toEqual({ web: page, text: shown });
  });

  it("writes the addresses inside a prompt without credentials and leaves the rest of the text", () => {
    const prompt = "服务：api（https://x-access-token:ghs_9f@github.com/team/api.git），镜像 ssh://git:pw@h/x 与 https://h/r?token=abc。邮件 ops@example.com";
    expect(scrubCredentials(prompt)).toBe("服务：api（https://github.com/team/api.git），镜像 ssh://h/x 与 https://h/r。邮件 ops@example.com");
  });
});
