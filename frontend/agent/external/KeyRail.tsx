import { KeyRound, Plus } from "lucide-react";
import { useEffect, useRef } from "react";
import { keyLine, type AgentKey } from "./keys";

export interface KeyRailProps {
  keys: readonly AgentKey[];
  chosenId: string | null;
  nowMs: number;
  busy: boolean;
  onChoose: (id: string) => void;
  onNew: () => void;
}

/** The keys, newest first, with the chosen one marked; choosing scrolls it to the rail's start. */
export function KeyRail({ keys, chosenId, nowMs, busy, onChoose, onNew }: KeyRailProps) {
  const list = useRef<HTMLDivElement>(null);

  useEffect(() => {
    const rail = list.current;
    const entry = rail?.querySelector<HTMLElement>('[aria-current="true"]');
    if (!rail || !entry) return;
    // Sideways on narrow screens, where the rail is a row; vertically otherwise.
    if (rail.scrollWidth > rail.clientWidth) rail.scrollTo({ left: entry.offsetLeft - 4 });
    else if (rail.scrollHeight > rail.clientHeight) rail.scrollTo({ top: entry.offsetTop - 4 });
  }, [chosenId]);

  return (
    <nav className="panel xa-rail" aria-label="Agent 密钥">
      <div className="xa-rail-head">
        <h2>密钥列表 {keys.length}</h2>
        <button type="button" className="button small" disabled={busy} onClick={onNew}>
          <Plus size={14} aria-hidden />
          新建密钥
        </button>
      </div>
      {keys.length === 0 ? (
        <p className="muted xa-rail-empty">为每个 Agent 单独创建一把密钥，即可在这里切换和管理。</p>
      ) : (
        <div ref={list} className="xa-rail-list">
          {keys.map((key) => (
            <button
              key={key.id}
              type="button"
              className={`xa-key${key.id === chosenId ? " current" : ""}`}
              aria-current={key.id === chosenId ? "true" : undefined}
              disabled={busy}
              onClick={() => onChoose(key.id)}
            >
              <KeyRound size={16} aria-hidden />
              <span className="xa-key-text">
                <span className="xa-key-name">{key.name || key.id}</span>
                <span className="xa-key-line">{keyLine(key, nowMs)}</span>
              </span>
            </button>
          ))}
        </div>
      )}
    </nav>
  );
}
