import type { Loose } from "../core/types/loose";
import type { DeliveryDesk, Release, Repository } from "../core/types/repository";
import { iso } from "./clock";
import { newId, record, text } from "./delivery-desk";

// What the Agent's delivery tool reads from and records on a demo desk: a look into a repository
// (files, a file, a diff or its log) and a release recorded from the panel.

export const SAMPLE_COMMIT = "3c1d5e7f9a0b2c4d6e8f0a1b3c5d7e9f1a2b4c6d";
export const SOURCE_PATH = "src/queue/build_worker.py";
const SOURCE_LINE = '42\tMAX_CONCURRENCY = int(os.environ.get("BUILD_CONCURRENCY", "4"))';

/** The repository a request is about: its `id`, else its release's, else its ticket's repository. */
export function concernedRepo(desk: DeliveryDesk, body: Loose): Repository | undefined {
  const id = text(body.id) || text(record(body.release).repoId) || text(record(body.ticket).repoId);
  return desk.repos.find((r) => r.id === id);
}

export function inspect(desk: DeliveryDesk, body: Loose) {
  const repo = concernedRepo(desk, body);
  const head = repo?.head || SAMPLE_COMMIT;
  const revision = text(body.revision) || head;
  const base = text(body.base);
  const short = (sha: string) => sha.slice(0, 7);
  const status = base ? `${short(base)}..${short(revision)}：1 个文件有改动（${SOURCE_PATH}）` : `位于 ${short(revision)}，工作区干净`;
  let out: string;
  if (typeof body.files === "string") {
    out = body.files === "*" || SOURCE_PATH.includes(body.files) ? SOURCE_PATH : "未找到匹配的源码文件";
  } else if (typeof body.file === "string") {
    out = base
      ? `--- a/${SOURCE_PATH}\n+++ b/${SOURCE_PATH}\n-MAX_CONCURRENCY = int(os.environ.get("BUILD_CONCURRENCY", "2"))\n+MAX_CONCURRENCY = int(os.environ.get("BUILD_CONCURRENCY", "4"))`
      : SOURCE_LINE;
  } else if (base) {
    out = status;
  } else {
    const log = [`${short(revision)} 构建队列并发从 2 调到 4`, "a41f0c2 构建日志按任务切分", "7d93b6e 修复重试计数未清零"];
    out = [...log, "", status].join("\n");
  }
  return { head, revision, text: out };
}

/** Records a release from the panel; the list stays newest first. */
export function deploy(desk: DeliveryDesk, body: Loose, nowMs: number): Release {
  const given = record(body.release);
  const repo = concernedRepo(desk, body);
  const release: Release = {
    id: newId(desk.releases, nowMs),
    repoId: repo?.id ?? text(given.repoId),
    name: repo?.name ?? text(given.name),
    sha: text(given.sha),
    at: text(given.at) || iso(Math.floor(nowMs / 1000)),
    version: text(given.version),
    status: text(given.status) || "success",
    source: "panel",
    note: text(given.note),
  };
  desk.releases.push(release);
  desk.releases.sort((a, b) => (Date.parse(b.at) || 0) - (Date.parse(a.at) || 0));
  return release;
}
