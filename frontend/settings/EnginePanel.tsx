import { useQueryClient } from "@tanstack/react-query";
import { LoaderCircle } from "lucide-react";
import { useEffect, useState } from "react";
import { api } from "../core/api";
import { agentStatusKey, refresh, useAgentStatus } from "../core/query";
import { toast } from "../core/toast/notify";
import { Field, Toggle } from "../core/ui";
import { APPROVAL_MODES, enginePill, ENGINES, installOutcome, readAgentStatus, YOLO_QUESTION } from "./engine";
import type { SettingsView } from "./read-settings";

async function patch(body: Record<string, unknown>) {
  try {
    await api.patch("/api/settings", body);
    void refresh(["settings", "agent-status"]);
  } catch (err) {
    toast((err as Error).message, "error");
  }
}

/** The Agent's engine, the approval of its commands, and installing the external engine. */
export function EnginePanel({ settings }: { settings: SettingsView }) {
  const client = useQueryClient();
  const [following, setFollowing] = useState(false);
  const [posting, setPosting] = useState(false);
  const [mirror, setMirror] = useState(true);
  const agent = useAgentStatus({ poll: following });
  const status = readAgentStatus(agent.data);
  const pill = enginePill(status);
  const installed = status.ompPath !== "";

  useEffect(() => {
    // Decided once per install, when a settled read stops reporting it.
    const now = readAgentStatus(agent.data);
    if (!following || now.installing || agent.isFetching) return;
    setFollowing(false);
    const outcome = installOutcome(now);
    if (outcome) toast(outcome.text, outcome.kind);
  }, [following, agent.data, agent.isFetching]);

  async function install() {
    setPosting(true);
    try {
      await api.post("/api/agent/install", { mirror });
      await client.refetchQueries({ queryKey: agentStatusKey() }, { throwOnError: true });
      setFollowing(true);
    } catch (err) {
      toast((err as Error).message, "error");
    } finally {
      setPosting(false);
    }
  }

  const yolo = settings.approvalMode === "yolo";
  const running = posting || status.installing || following;
  return (
    <div className="engine-panel">
      <div className="engine-facts">
        <span className={`pill ${pill.ok ? "ok" : "warn"}`}>{pill.text}</span>
        <span className="pill">当前引擎：{status.engine === "omp" ? "oh-my-pi" : "内置"}</span>
        {status.ompVersion && <span className="pill mono">{status.ompVersion}</span>}
        {status.ompPath && <code className="engine-path">{status.ompPath}</code>}
      </div>
      <div className="settings-grid">
        <Field label="引擎" hint="自动：装了 oh-my-pi 就用它，否则用内置引擎">
          {(control) => (
            <select {...control} className="select" value={settings.engine} onChange={(e) => void patch({ engine: e.target.value })}>
              {ENGINES.map((e) => (
                <option key={e.key} value={e.key}>
                  {e.label}
                </option>
              ))}
              {!ENGINES.some((e) => e.key === settings.engine) && <option value={settings.engine}>{settings.engine || "—"}</option>}
            </select>
          )}
        </Field>
        <Field
          label="命令审批"
          hint={yolo ? "自动执行已开启。Agent 可直接在本机和已连接的服务器上执行命令、修改配置。" : "内置引擎的任意 Shell 命令均按可写操作处理。"}
        >
          {(control) => (
            <select
              {...control}
              className="select"
              value={settings.approvalMode}
              onChange={(e) => {
                // The select is controlled by the saved value: a "no" leaves it showing that.
                if (e.target.value === "yolo" && !window.confirm(YOLO_QUESTION)) return;
                void patch({ approvalMode: e.target.value });
              }}
            >
              {APPROVAL_MODES.map((m) => (
                <option key={m.key} value={m.key}>
                  {m.label}
                </option>
              ))}
              {!APPROVAL_MODES.some((m) => m.key === settings.approvalMode) && <option value={settings.approvalMode}>{settings.approvalMode || "—"}</option>}
            </select>
          )}
        </Field>
      </div>
      <div className="settings-actions">
        <button type="button" className="button" disabled={running} onClick={() => void install()}>
          {running && <LoaderCircle size={14} className="spin" aria-hidden />}
          {installed ? "更新 oh-my-pi" : "安装 oh-my-pi"}
        </button>
        <Toggle on={mirror} label="使用国内镜像" onChange={setMirror} />
      </div>
      {!status.installing && status.probeError && <p className="notice error">{status.probeError}</p>}
      {(status.log || status.installing) && <pre className="engine-log">{status.log || "启动中…"}</pre>}
    </div>
  );
}
