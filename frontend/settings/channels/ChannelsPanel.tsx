import { Bell, Pencil, Plus, Send, Trash2 } from "lucide-react";
import { useMemo, useState } from "react";
import { useChannels, useOverview } from "../../core/query";
import { toast } from "../../core/toast/notify";
import { ListSkeleton, Toggle } from "../../core/ui";
import { ChannelDialog } from "./ChannelDialog";
import { deleteChannel, switchChannel, testChannel } from "./channels-api";
import { channelFacts } from "./channel-facts";
import { channelTypeLabel } from "./channel-types";
import { projectChoices, readChannels, type ChannelRecord } from "./read-channels";
import { testToast } from "./test-toast";
import "./channels.css";

const EMPTY_TEXT = "还没有通知渠道。不在电脑旁时，告警、任务失败和需要你授权的链接都会推送到这里。";

/** The server's notification channels: list, switch, test, rehearse, delete, and the add / edit dialog. */
export function ChannelsPanel() {
  const channels = useChannels();
  const overview = useOverview();
  const projects = useMemo(() => projectChoices(overview.data), [overview.data]);
  const list = useMemo(() => readChannels(channels.data), [channels.data]);
  // undefined: closed; null: adding; a record: editing it.
  const [editing, setEditing] = useState<ChannelRecord | null | undefined>(undefined);
  const [testing, setTesting] = useState<string | null>(null);

  async function runTest(channel: ChannelRecord, rehearsal: boolean) {
    if (testing !== null) return;
    if (!rehearsal && !window.confirm(`向「${channel.name}」发送一条真实测试通知？即使渠道关闭也会发送，可能产生费用。`)) return;
    setTesting(channel.id);
    try {
      const shown = testToast(await testChannel(channel.id, rehearsal), channel.type);
      toast(shown.text, shown.kind);
    } catch (err) {
      toast((err as Error).message, "error");
    } finally {
      setTesting(null);
    }
  }

  async function remove(channel: ChannelRecord) {
    if (!window.confirm(`删除渠道「${channel.name}」？`)) return;
    try {
      await deleteChannel(channel.id);
    } catch (err) {
      toast((err as Error).message, "error");
    }
  }

  async function flip(channel: ChannelRecord, enabled: boolean) {
    try {
      await switchChannel(channel.id, enabled);
    } catch (err) {
      toast((err as Error).message, "error");
    }
  }

  let body;
  if (channels.isPending) body = <ListSkeleton rows={2} />;
  else if (channels.isError) body = <p className="notice error">{channels.error.message}</p>;
  else if (list.length === 0) body = <p className="channels-empty muted">{EMPTY_TEXT}</p>;
  else {
    body = (
      <ul className="channel-list">
        {list.map((channel) => (
          <li key={channel.id} className="channel-row">
            <Bell size={17} className={`channel-bell${channel.enabled ? " on" : ""}`} aria-hidden />
            <div className="channel-main">
              <p className="channel-name">{channel.name || channelTypeLabel(channel.type)}</p>
              <p className="channel-facts muted">{channelFacts(channel, projects)}</p>
              {channel.lastError && <p className="channel-error">{channel.lastError}</p>}
            </div>
            <div className="channel-actions">
              <button type="button" className="button small" aria-label={`编辑「${channel.name}」`} onClick={() => setEditing(channel)}>
                <Pencil size={13} aria-hidden />
                编辑
              </button>
              {channel.type === "script" && (
                <button
                  type="button"
                  className="button small"
                  aria-label={`预演「${channel.name}」`}
                  disabled={testing !== null}
                  onClick={() => void runTest(channel, true)}
                >
                  预演
                </button>
              )}
              <button
                type="button"
                className="button small"
                aria-label={`测试「${channel.name}」`}
                disabled={testing !== null}
                onClick={() => void runTest(channel, false)}
              >
                <Send size={13} aria-hidden />
                测试
              </button>
              <Toggle on={channel.enabled} label="启用" onChange={(on) => void flip(channel, on)} />
              <button type="button" className="icon-button" aria-label="删除" title="删除" onClick={() => void remove(channel)}>
                <Trash2 size={15} aria-hidden />
              </button>
            </div>
          </li>
        ))}
      </ul>
    );
  }

  return (
    <div className="channels">
      {body}
      <div>
        <button type="button" className="button" onClick={() => setEditing(null)}>
          <Plus size={15} aria-hidden />
          添加渠道
        </button>
      </div>
      {editing !== undefined && <ChannelDialog stored={editing ?? undefined} projects={projects} onClose={() => setEditing(undefined)} />}
    </div>
  );
}
