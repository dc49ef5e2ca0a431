import { useState } from "react";
import { copyText, Modal } from "../../core/ui";
import { KeyDetail } from "./KeyDetail";
import type { AgentKey, SavedCredential } from "./keys";
import { buildPrompt } from "./prompt";
import { PromptPanel } from "./PromptPanel";
import { revealKey, revokeKey } from "./requests";

export interface KeyWorkspaceProps {
  /** The chosen key; the workspace is rebuilt (and a shown key dropped) when it changes. */
  agentKey: AgentKey | null;
  credentials: readonly SavedCredential[];
  base: string;
  nowMs: number;
  busy: boolean;
  /** Runs one action at a time; a failure is told by the page, which reads the list again. */
  run: (action: () => Promise<void>) => Promise<void>;
  task: string;
  onTask: (task: string) => void;
  onRevoked: () => Promise<void>;
  onDocuments: () => void;
}

/**
 * The chosen key's detail and the prompt built for it, with the key's actions. The key in clear
 * lives in this component's state only: never in storage, the address or the query cache, and
 * gone when hidden, when another key is chosen and when the page is left.
 */
export function KeyWorkspace({ agentKey, credentials, base, nowMs, busy, run, task, onTask, onRevoked, onDocuments }: KeyWorkspaceProps) {
  const [shown, setShown] = useState<string | null>(null);
  const [confirming, setConfirming] = useState(false);

  const prompt = (token: string | null) => buildPrompt({ base, key: agentKey, token, task });
  const act = (action: (id: string) => Promise<void>) => {
    if (agentKey && !busy) void run(() => action(agentKey.id));
  };
  const show = () => act(async (id) => setShown(await revealKey(id)));
  // Copies take the key for the clipboard only; it is not kept for showing.
  const copyKey = () => act(async (id) => void (await copyText(shown ?? (await revealKey(id)))));
  const copyPrompt = () => act(async (id) => void (await copyText(prompt(shown ?? (await revealKey(id))))));
  const revoke = () =>
    act(async (id) => {
      try {
        await revokeKey(id);
        setShown(null);
      } finally {
        setConfirming(false);
      }
      await onRevoked();
    });

  const name = agentKey ? agentKey.name || agentKey.id : null;
  return (
    <div className="xa-work">
      <KeyDetail
        agentKey={agentKey}
        credentials={credentials}
        shown={shown}
        nowMs={nowMs}
        busy={busy}
        onShow={show}
        onHide={() => setShown(null)}
        onCopy={copyKey}
        onRevoke={() => setConfirming(true)}
      />
      <PromptPanel prompt={prompt(shown)} keyName={name} busy={busy} task={task} onTask={onTask} onCopy={copyPrompt} onDocuments={onDocuments} />
      {confirming && name !== null && (
        <Modal
          title="撤销 Agent SK"
          onClose={() => setConfirming(false)}
          footer={
            <>
              <button type="button" className="button ghost" onClick={() => setConfirming(false)}>
                取消
              </button>
              <button type="button" className="button danger" disabled={busy} onClick={revoke}>
                确认撤销
              </button>
            </>
          }
        >
          <p>「{name}」的 SK 将立即失效。其他 Agent 的 SK、已创建的图表和采集器会保留。</p>
        </Modal>
      )}
    </div>
  );
}
