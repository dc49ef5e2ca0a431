import { ExternalLink, KeyRound, LoaderCircle } from "lucide-react";
import { useId, useState } from "react";
import { copyText, CopyButton } from "../../core/ui";
import { toast } from "../../core/toast/notify";
import type { AuthLink } from "../types";
import { openableLink, RELAY_EXAMPLE } from "./auth-link";
import { failureText, useCardPost } from "./card-post";

/** A provider's sign-in relayed by the Agent: the device code, the page to open, the callback relay. */
export function AuthCard({ link }: { link: AuthLink }) {
  const post = useCardPost();
  const hintId = useId();
  const [pasted, setPasted] = useState("");
  const [relaying, setRelaying] = useState(false);
  const [result, setResult] = useState<string | null>(null);
  // Only a web address is opened, and its host shows first: the address is the server's (or the model's) text.
  const openable = openableLink(link.url);

  const relay = async () => {
    if (relaying || !pasted.trim()) return;
    setRelaying(true);
    try {
      const answer: unknown = await post("relay", { url: pasted.trim() });
      const text = typeof answer === "object" && answer !== null ? (answer as { result?: unknown }).result : undefined;
      setResult(typeof text === "string" ? text : null);
      toast("回调已在服务器本机转发");
    } catch (err) {
      toast(failureText(err), "error");
    } finally {
      setRelaying(false);
    }
  };

  return (
    <div className="agent-card auth-card">
      <div className="card-head">
        <KeyRound size={15} aria-hidden />
        <span>{link.title}</span>
      </div>
      {link.instructions && <p className="card-text">{link.instructions}</p>}
      {link.userCode && (
        <div className="device-code">
          <span className="device-code-label">设备码</span>
          <code className="device-code-value">{link.userCode}</code>
          <CopyButton text={link.userCode} label="复制设备码" />
        </div>
      )}
      <div className="card-actions start">
        {openable ? (
          <a className="button primary small" href={openable.href} target="_blank" rel="noopener noreferrer">
            <ExternalLink size={14} aria-hidden /> 打开授权页面
          </a>
        ) : (
          <button type="button" className="button primary small" disabled>
            <ExternalLink size={14} aria-hidden /> 打开授权页面
          </button>
        )}
        <button type="button" className="button small" onClick={() => void copyText(link.url)}>
          复制链接
        </button>
        {openable && <span className="auth-host">{openable.host}</span>}
      </div>
      {link.relay && (
        <div className="relay">
          <p id={hintId} className="relay-hint">
            授权后浏览器跳到 <code>localhost</code> 打不开？把地址栏里的完整地址粘贴到这里，由服务器本机代为完成回调：
          </p>
          <div className="relay-row">
            <input
              className="input mono"
              aria-labelledby={hintId}
              placeholder={RELAY_EXAMPLE}
              value={pasted}
              spellCheck={false}
              autoComplete="off"
              onChange={(e) => setPasted(e.target.value)}
            />
            <button type="button" className="button small" disabled={relaying || !pasted.trim()} onClick={() => void relay()}>
              {relaying && <LoaderCircle size={14} className="spin" aria-hidden />}
              转发
            </button>
          </div>
          {result && <pre className="relay-result">{result}</pre>}
        </div>
      )}
    </div>
  );
}
